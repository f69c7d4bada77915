// SPDX-License-Identifier: GPL-3.0-or-later
// The programmer screen mirror and the window's own small interactions: the colour scheme
// switch, the raw-frame view and the mouse on the REFs chart.

#include "app/form1.h"
#include "console/screen_fields.h"
#include "core/picture_format.h"
#include "ui/adapters/widget_look.h"
#include "ui/widgets/look.h"

namespace kv {

namespace {

// Caption slots of the REFs chart that show the values at its cursor.
constexpr int kCursorValueSlot = 9;
constexpr int kPreviousCurveValueSlot = 10;

} // namespace

void form1::UpdateProgrammerScreen() {
    const std::string& frame = state_.receiver.LastDataFrame;
    const ScreenLines lines = TakeScreenFields(frame, state_.live);
    LCD(1)->setCaption(lines.line1);
    LCD(2)->setCaption(lines.line2);
    Frame2->OutPUT1->setCaption(lines.value);
    // DecodeDataFrame runs after this, so the status word is the previous frame's.
    SetCaption(DataFRAME->Current_Status, state_.live.StatusWord);
    if (IsShown(BuFFer_Out)) {
        SetCaption(BuFFer_Out, frame);
    }
}

void form1::Programmer_Click() {
    if (Frame1->Car2->backgroundColour() == look::kBlue) {
        SetBackColour(DataFRAME, look::kBlue);
        Strip1->setPlotColour(look::kWhite);
        Strip1->setGridColour(look::kSilver);
        SetGaugeBackgrounds(look::kLightBlue);
    } else {
        SetBackColour(DataFRAME, look::kLightBlue);
        Strip1->setPlotColour(look::kSilver);
        Strip1->setGridColour(look::kWhite);
        SetGaugeBackgrounds(look::kBlue);
    }
}

void form1::DataLABEL_DblClick() {
    const bool show = !IsShown(BuFFer_Out);
    BuFFer_Out->setVisible(show);
    REFs_OUTput->setVisible(show);
}

void form1::Strip1_Pressed() {
    flags_.ChartHeld = true;
}

void form1::Strip1_Released() {
    flags_.ChartHeld = false;
    GiveKeyPressedFocus();
}

void form1::Strip1_CursorMoved() {
    Strip1->setCaption(kCursorValueSlot, Latin1(FormatPicture(Strip1->valueAtCursor(0), "#0.00")));
    const std::string& page = state_.live.PageLetter;
    if (page == "T" || page == "t") {
        Strip1->setCaption(kPreviousCurveValueSlot,
                           Latin1(FormatPicture(Strip1->valueAtCursor(1), "#0.00")));
    }
    GiveKeyPressedFocus();
}

} // namespace kv
