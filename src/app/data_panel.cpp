/*
 * Builds the labels of the DATA panel from two tables of ten columns each. Each column gives up to
 * three labels stacked in the panel's grid: a capture label when it has a name, a live label in
 * red or blue, and a title label named "Title_" plus the live name. The first block fills grid
 * rows 0 to 2 and the second fills rows 3 to 5, where a two-column capture label takes the two
 * empty capture cells. Label later finds labels among the panel's direct children by name.
 */
#include "app/data_panel.h"

#include "app/controls.h"
#include "app/look.h"
#include "ui/adapters/widget_look.h"

#include <stdexcept>
#include <string>

namespace kv {

namespace {

// One column of a block: capture label, live label, title. An empty capture name leaves the
// cell to a label that spans columns.
struct Column {
    const char* capture;
    const char* live;
    const char* title;
};

const Column kFirstBlock[] = {
    {"RPM_Capture", "RPM_label", "RPM"},          {"LOAD_Capture", "LOAD_Label", "LOAD"},
    {"TIMING_Capture", "TIMING_Label", "Timing"}, {"TPS_Capture", "TPS_Label", "T.P.S."},
    {"WAT_Capture", "WAT_Label", "Water "},       {"AIR_Capture", "AIR_Label", "Air "},
    {"AFR_Capture", "AFR_Label", "AFR"},          {"BATT_Capture", "BATT_Label", "Battery"},
    {"ERRORS_Capture", "Errors_Label", "Errors"}, {"OUTput_Capture", "OUTPUT_LABEL", "OUTPUT"},
};

const Column kSecondBlock[] = {
    {"", "PAGE_Label", "Screen #"},
    {"", "REF_Label", "REFs #"},
    {"REF_Capture", "REF_Point_Label", "Current Ref"},
    {"AUXair_Capture", "AUXair_Label", "Aux Air"},
    {"PWM_Capture", "PWM_Label", "PWM"},
    {"AUXport_Capture", "AuxPORT_label", "Aux Port"},
    {"AUXinj_Capture", "AuxINJ_label", "Aux INJ"},
    {"Spare_Capture", "AuxLabel", "Aux status"},
    {"DataTest", "RxData_Label", "Rx Data"},
    {"Status_Capture", "Current_Status", "STATUS"},
};

// The panel grid in twips: columns are 1125 apart and 1110 wide, leaving 15 between neighbours,
// and rows are 240 high starting at top 225.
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

// Example: Cell(2, 1) has left 120 + 2 * 1125 = 2370, top 225 + 240 = 465, and size 1110 by 240. A
// span of 2 widens it by one pitch to 2235, which reaches the right edge of column 3 at 4605.
Twips Cell(int column, int row, int span = 1) {
    return {kLeft + column * kColumnPitch, kFirstRowTop + row * kRowHeight,
            kColumnWidth + (span - 1) * kColumnPitch, kRowHeight};
}

CaptionLabel* MakeValueLabel(QWidget* panel, const char* name, Twips where, const LabelLook& look) {
    auto* label = new CaptionLabel(panel);
    Place(label, QString::fromLatin1(name), where);
    StyleLabel(label, look);
    return label;
}

// The array type fixes the count at ten columns, so both tables need exactly ten entries to
// compile.
void BuildBlock(QWidget* panel, const Column (&columns)[10], int firstRow) {
    for (int c = 0; c < 10; ++c) {
        const Column& column = columns[c];
        if (column.capture[0] != '\0') {
            MakeValueLabel(panel, column.capture, Cell(c, firstRow), CaptureLook());
        }
        const std::string live = column.live;
        // Only OUTPUT_LABEL and Current_Status are blue; every other live value is red.
        const bool blue = live == "OUTPUT_LABEL" || live == "Current_Status";
        MakeValueLabel(panel, column.live, Cell(c, firstRow + 1),
                       LiveLook(blue ? look::kBlue : look::kRed));
        MakeLabel(panel, QStringLiteral("Title_") + QString::fromLatin1(column.live),
                  QString::fromLatin1(column.title), Cell(c, firstRow + 2), TitleLook());
    }
}

} // namespace

DataPanel::DataPanel(QWidget* parent) : DesignFrame(QStringLiteral("DATA "), parent) {
    Place(this, QStringLiteral("DataFRAME"), {120, 6000, 11535, 1695});
    setFont(look::TextFont(11, true));
    SetBackColour(this, look::kLightBlue);
    BuildBlock(this, kFirstBlock, 0);
    BuildBlock(this, kSecondBlock, 3);
    CAPTure_Label = MakeValueLabel(this, "CAPTure_Label", Cell(0, 3, 2), CaptureLook());
    // These two are found by the names that BuildBlock gave their live labels, so the lookups come
    // after both blocks are built; Label throws if a name is missing.
    RxData_Label = Label("RxData_Label");
    Current_Status = Label("Current_Status");
}

CaptionLabel* DataPanel::Label(std::string_view name) const {
    // Only direct children are searched. The view's length is passed because a string_view need
    // not end in a zero.
    auto* label = findChild<CaptionLabel*>(QString::fromLatin1(name.data(), qsizetype(name.size())),
                                           Qt::FindDirectChildrenOnly);
    if (label == nullptr) {
        throw std::out_of_range("no label " + std::string(name) + " in the DATA panel");
    }
    return label;
}

} // namespace kv
