// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/matrix_grid_frame.h"

#include "ui/adapters/widget_look.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/look.h"

#include <stdexcept>

namespace kv {

namespace {

// These are the fixed row captions the constructor writes, indexed by row-1. Row 1 of the right
// grid shows "AUX" instead.
const char* const kRowCaptions[MatrixGridFrame::kRows] = {
    "IDLE", "1000", "1500", "2000", "2500", "3000", "3500", "LOAD",
    "4500", "5000", "5500", "6000", "6500", "7000", "8000", "9000"};

// Positions are in twips. The header row has its top at 120, and data row r at 360+240(r-1), so
// row 16 is at 3960. The row header is 735 wide at left 120. Cell place p starts at 840+600(p-1)
// and is 615 wide, so neighbouring cells overlap by 15 and place 8 ends at 5655, inside the
// 5775-wide frame.
Twips CellAt(int row, int place) { // row 0: headers; place 0: row header
    const int top = row == 0 ? 120 : 360 + 240 * (row - 1);
    if (place == 0) {
        return {120, top, 735, 255};
    }
    return {840 + 600 * (place - 1), top, 615, 255};
}

} // namespace

MatrixGridFrame::MatrixGridFrame(QWidget* parent, Half half) : QFrame(parent), half_(half) {
    const bool left = half == Half::Left;
    // Both halves take the same rectangle, and ShowHalf keeps only one of them unhidden.
    Place(this, left ? QStringLiteral("TABLE_LOAD1") : QStringLiteral("TABLE_LOAD2"),
          {3480, 120, 5775, 4335});
    setFont(look::TextFont());
    SetBackColour(this, look::kBlue);

    // The element numbers follow the control names. The left grid uses 0 for its row header and
    // 1..8 for its cells. The right grid uses 17 for its row header and 9..16 for its cells, so
    // the right grid's third cell of row 5 is named "RPM5(11)".
    const int firstColumn = left ? 1 : 9;
    const int headerElement = left ? 0 : 17;
    const LabelLook header{look::TextFont(11, true), look::kSilver, look::kBlack, Qt::AlignCenter,
                           true};
    const LabelLook corner =
        left ? LabelLook{look::TextFont(11, true), look::kTeal, look::kWhite, Qt::AlignCenter, true}
             : LabelLook{look::TextFont(11, true), look::kYellow, look::kBlue, Qt::AlignCenter,
                         true};
    // The corner label is COL0(0) or COL0(17), captioned Table1 or Table2. The column headers
    // after it start with no caption.
    headers_[0] =
        MakeLabel(this, QStringLiteral("COL0(%1)").arg(headerElement),
                  left ? QStringLiteral("Table1") : QStringLiteral("Table2"), CellAt(0, 0), corner);
    for (int place = 1; place <= kColumns; ++place) {
        headers_[place] = MakeLabel(this, QStringLiteral("COL0(%1)").arg(firstColumn + place - 1),
                                    QString(), CellAt(0, place), header);
    }
    for (int row = 1; row <= kRows; ++row) {
        auto& cells = rows_[row - 1];
        const QString rowCaption =
            !left && row == 1 ? QStringLiteral("AUX") : QString::fromLatin1(kRowCaptions[row - 1]);
        cells[0] = MakeLabel(this, QStringLiteral("RPM%1(%2)").arg(row).arg(headerElement),
                             rowCaption, CellAt(row, 0), header);
        // Cell text in rows 1 and 8 is black and in every other row blue; all cells start on
        // white.
        const QColor text = row == 1 || row == 8 ? look::kBlack : look::kBlue;
        const LabelLook cell{look::TextFont(11, true), look::kWhite, text, Qt::AlignCenter, true};
        for (int place = 1; place <= kColumns; ++place) {
            cells[place] =
                MakeLabel(this, QStringLiteral("RPM%1(%2)").arg(row).arg(firstColumn + place - 1),
                          QString(), CellAt(row, place), cell);
        }
    }
}

// The two ranges do not overlap, so each element from 0 to 17 belongs to exactly one grid.
bool MatrixGridFrame::holds(int element) const {
    return half_ == Half::Left ? element >= 0 && element <= 8 : element >= 9 && element <= 17;
}

// A left element is its own index. On the right, 17 maps to 0 and 9..16 map to 1..8, so element 12
// maps to 4.
std::size_t MatrixGridFrame::localIndex(int element) const {
    if (!holds(element)) {
        throw std::out_of_range("element " + std::to_string(element) + " is not in this grid");
    }
    if (half_ == Half::Left) {
        return static_cast<std::size_t>(element);
    }
    return element == 17 ? 0 : static_cast<std::size_t>(element - 8);
}

// The row is checked here because indexing rows_ is unchecked; the element is checked by
// localIndex.
QLabel* MatrixGridFrame::RPM(int row, int element) const {
    if (row < 1 || row > kRows) {
        throw std::out_of_range("row " + std::to_string(row) + " is not in the grid");
    }
    return rows_[static_cast<std::size_t>(row - 1)].at(localIndex(element));
}

QLabel* MatrixGridFrame::COL0(int element) const {
    return headers_.at(localIndex(element));
}

} // namespace kv
