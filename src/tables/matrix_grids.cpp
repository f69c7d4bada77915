// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/matrix_grids.h"

#include "tables/matrix_grid_update.h"
#include "tables/matrix_grid_widgets.h"
#include "ui/adapters/widget_look.h"
#include "ui/widgets/caption_label.h"

#include <stdexcept>

namespace kv {

namespace {

// The title is set when the history turns on; turning it off leaves this caption in place.
constexpr const char* kHistoryTitle = "Cell History (Shift to Clear)";

constexpr int kFirstRow = 1;
constexpr int kLastRow = 16;
// Column 0 is allowed for the left grid's row headers.
constexpr int kLastColumn = 17; // the right grid's row headers

// Maps each colour to its RGB value. The throw after the switch is reached only for a value
// outside the enumerators.
QColor ColourOf(CellColour colour) {
    switch (colour) {
    case CellColour::White:
        return {255, 255, 255};
    case CellColour::Cyan:
        return {0, 255, 255};
    case CellColour::Yellow:
        return {255, 255, 0};
    case CellColour::Red:
        return {255, 0, 0};
    case CellColour::Grey:
        return {192, 192, 192};
    }
    throw std::invalid_argument("cell colour");
}

} // namespace

MatrixGrids::MatrixGrids(const MatrixGridWidgets& widgets, ConsoleState& state)
    : widgets_(widgets), state_(state) {}

// A row outside 1..16 gives null, which the setters ignore and GetCellText turns into an empty
// text. The widgets route elements 0..8 to TABLE_LOAD1 and all others to TABLE_LOAD2.
QLabel* MatrixGrids::Cell(int row, int column) const {
    if (row < kFirstRow || row > kLastRow) {
        return nullptr;
    }
    if (column < 0 || column > kLastColumn) {
        throw std::out_of_range("grid column " + std::to_string(column));
    }
    return widgets_.RPM(row, column);
}

void MatrixGrids::SetCellText(int row, int column, const std::string& text) {
    if (QLabel* cell = Cell(row, column)) {
        SetCaption(cell, text);
    }
}

std::string MatrixGrids::GetCellText(int row, int column) const {
    const QLabel* cell = Cell(row, column);
    return cell != nullptr ? Caption(cell) : std::string();
}

void MatrixGrids::SetCellColour(int row, int column, CellColour colour) {
    if (QLabel* cell = Cell(row, column)) {
        SetBackColour(cell, ColourOf(colour));
    }
}

// Either grid being shown counts, so the grid step runs whichever half is up.
bool MatrixGrids::GridShown() const {
    return IsShown(widgets_.TABLE_LOAD1) || IsShown(widgets_.TABLE_LOAD2);
}

// Afterwards one frame is hidden and the other unhidden; the frames' contents are not touched.
void MatrixGrids::ShowHalf(GridHalf half) {
    const bool right = half == GridHalf::Right;
    widgets_.TABLE_LOAD1->setHidden(right);
    widgets_.TABLE_LOAD2->setHidden(!right);
}

// This object is passed as the MatrixCells, so the shared step paints through the overrides above.
// state_.grid carries the last painted positions from frame to frame.
void MatrixGrids::UpdateMatrixGrids() {
    kv::UpdateMatrixGrids(state_.grid, historyMode_, state_.live, *this);
}

// Nothing happens while no grid is shown. Turning the history off only clears the flag: grey cells
// and the title stay until ClearCellHistory.
void MatrixGrids::ToggleCellHistory() {
    if (!GridShown()) {
        return;
    }
    if (historyMode_) {
        historyMode_ = false;
        return;
    }
    historyMode_ = true;
    widgets_.CAPTure_Label->setCaption(kHistoryTitle);
}

// This leaves historyMode_ unchanged; the Shift and Ctrl path calls SwitchCellHistoryOff before
// it.
void MatrixGrids::ClearCellHistory() {
    kv::ClearCellHistory(state_.live, *this);
}

} // namespace kv
