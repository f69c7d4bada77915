// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/data_panel.h"

#include "live/live_panel.h"
#include "ui/adapters/widget_look.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/look.h"

#include <QFontMetrics>
#include <QPainter>
#include <stdexcept>
#include <string>

namespace kv {

namespace {

// One column of a block: capture label and live label; the titles come from the live panel's
// table. An empty capture name leaves the cell to a label that spans columns.
struct Column {
    const char* capture;
    const char* live;
};

const Column kFirstBlock[] = {
    {"RPM_Capture", "RPM_label"},       {"LOAD_Capture", "LOAD_Label"},
    {"TIMING_Capture", "TIMING_Label"}, {"TPS_Capture", "TPS_Label"},
    {"WAT_Capture", "WAT_Label"},       {"AIR_Capture", "AIR_Label"},
    {"AFR_Capture", "AFR_Label"},       {"BATT_Capture", "BATT_Label"},
    {"ERRORS_Capture", "Errors_Label"}, {"OUTput_Capture", "OUTPUT_LABEL"},
};

const Column kSecondBlock[] = {
    {"", "PAGE_Label"},
    {"", "REF_Label"},
    {"REF_Capture", "REF_Point_Label"},
    {"AUXair_Capture", "AUXair_Label"},
    {"PWM_Capture", "PWM_Label"},
    {"AUXport_Capture", "AuxPORT_label"},
    {"AUXinj_Capture", "AuxINJ_label"},
    {"Spare_Capture", "AuxLabel"},
    {"DataTest", "RxData_Label"},
    {"Status_Capture", "Current_Status"},
};

constexpr int kLeft = 120;
constexpr int kColumnPitch = 1125;
constexpr int kColumnWidth = 1110;
constexpr int kRowHeight = 240;
constexpr int kFirstRowTop = 225;

LabelLook CaptureLook() {
    return {look::TextFont(11, true), look::kSilver, look::kYellow, Qt::AlignCenter, true};
}
LabelLook LiveLook(const QColor& text) {
    return {look::TextFont(11, true), look::kWhite, text, Qt::AlignCenter, true};
}
LabelLook TitleLook() {
    return {look::TextFont(11, true), look::kSilver, look::kWhite, Qt::AlignCenter, true};
}

Twips Cell(int column, int row, int span = 1) {
    return {kLeft + column * kColumnPitch, kFirstRowTop + row * kRowHeight,
            kColumnWidth + (span - 1) * kColumnPitch, kRowHeight};
}

// A label of the silver rows. Yellow captures and white titles on silver are hard to read at a
// glance, so the text gets a dark shadow one pixel down and right, and a text too wide for its
// cell ("Cell History (Shift to Clear)", "Current Ref" on a small window) is drawn smaller
// rather than cut off.
class SilverRowLabel : public CaptionLabel {
  public:
    using CaptionLabel::CaptionLabel;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event); // the box; the background is filled already
        const QString shown = text();
        if (shown.isEmpty()) {
            return;
        }
        const QRect area = contentsRect().adjusted(1, 0, -2, -1);
        QFont font = this->font();
        constexpr int kSmallestPixels = 7;
        while (font.pixelSize() > kSmallestPixels &&
               QFontMetrics(font).horizontalAdvance(shown) > area.width()) {
            font.setPixelSize(font.pixelSize() - 1);
        }
        QPainter painter(this);
        painter.setFont(font);
        painter.setPen(kShadow);
        painter.drawText(area.translated(1, 1), int(alignment()), shown);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(area, int(alignment()), shown);
    }

  private:
    static inline const QColor kShadow{64, 64, 64};
};

enum class Row { Silver, Live };

CaptionLabel* MakeValueLabel(QWidget* panel, const char* name, Twips where, const LabelLook& look,
                             Row row) {
    CaptionLabel* label = row == Row::Silver ? new SilverRowLabel(panel) : new CaptionLabel(panel);
    Place(label, QString::fromLatin1(name), where);
    StyleLabel(label, look);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void BuildBlock(QWidget* panel, const Column (&columns)[10], int block, int firstRow) {
    const auto titles = DataPanelTitles(block);
    for (int c = 0; c < 10; ++c) {
        const Column& column = columns[c];
        if (column.capture[0] != '\0') {
            MakeValueLabel(panel, column.capture, Cell(c, firstRow), CaptureLook(), Row::Silver);
        }
        const std::string live = column.live;
        const bool blue = live == "OUTPUT_LABEL" || live == "Current_Status";
        MakeValueLabel(panel, column.live, Cell(c, firstRow + 1),
                       LiveLook(blue ? look::kBlue : look::kRed), Row::Live);
        const std::string title = std::string("Title_") + column.live;
        MakeValueLabel(panel, title.c_str(), Cell(c, firstRow + 2), TitleLook(), Row::Silver)
            ->setText(QString::fromLatin1(titles[static_cast<std::size_t>(c)]));
    }
}

} // namespace

DataPanel::DataPanel(QWidget* parent) : DesignFrame(QStringLiteral("DATA "), parent) {
    Place(this, QStringLiteral("DataFRAME"), {120, 6000, 11535, 1695});
    setFont(look::TextFont(11, true));
    SetBackColour(this, look::kLightBlue);
    BuildBlock(this, kFirstBlock, 1, 0);
    BuildBlock(this, kSecondBlock, 2, 3);
    CAPTure_Label =
        MakeValueLabel(this, "CAPTure_Label", Cell(0, 3, 2), CaptureLook(), Row::Silver);
    RxData_Label = Label("RxData_Label");
    Current_Status = Label("Current_Status");
}

CaptionLabel* DataPanel::Label(std::string_view name) const {
    auto* label = findChild<CaptionLabel*>(QString::fromLatin1(name.data(), qsizetype(name.size())),
                                           Qt::FindDirectChildrenOnly);
    if (label == nullptr) {
        throw std::out_of_range("no label " + std::string(name) + " in the DATA panel");
    }
    return label;
}

} // namespace kv
