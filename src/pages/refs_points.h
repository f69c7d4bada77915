// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The REFs points of the main window: the 16 values of the current function under their axis
// labels, the curve they draw on the REFs chart, the marker on the point the programmer's
// cursor stands on, the highlight on the point the ECU reports as live, and the value the
// programmer screen shows copied into that point while programming.
//
// Point numbers come from the ECU's frame; one that names no control makes the control
// arrays throw std::out_of_range, which ends in the receiver's failure path.

#include "link/console_state.h"
#include "pages/page_widgets.h"
#include "pages/refs_formats.h"
#include "shell/window_flags.h"

#include <string>

class QLabel;

namespace kv {

// Caption slots of the REFs chart: the value of the current curve at the cursor, and the value
// of the previous curve (or, until the cursor moves, the name of that curve).
inline constexpr int kRefsCursorValueSlot = 9;
inline constexpr int kRefsPreviousValueSlot = 10;

class RefsPoints {
  public:
    RefsPoints(const PageWidgets& widgets, ConsoleState& state, const WindowFlags& flags);

    // The display formats: fill REFS(1..16) from RefsOutputText and (all but Raw6) redraw the
    // chart from the new captions.
    void ShowRefs(RefsFormat format);
    void ShowRefsRaw6() { ShowRefs(RefsFormat::Raw6); }
    void ShowRefsRaw5() { ShowRefs(RefsFormat::Raw5); }
    void ShowRefsDecimal() { ShowRefs(RefsFormat::Decimal); }
    void ShowRefsPercent() { ShowRefs(RefsFormat::Percent); }
    void ShowRefsDegrees() { ShowRefs(RefsFormat::Degrees); }

    // The post-frame steps.
    void MarkScreenRef();
    void HighlightLiveRef();
    void UpdateRefsFromScreen();

    void PlotRefsCurve();
    void ClearRefsValues();

    // True after ShowRefsDecimal has shown values: the next one plots them as the previous
    // curve. Any other format and a reset of the panel forget them.
    bool PreviousCurveValid = false;
    // The chart title before a load page replaced it: names the previous curve.
    std::string PreviousChartTitle;
    // Programming mode as last seen while the REFs panel was shown.
    bool RefsEditMode = false;

  private:
    void RunCursorHandlerAt(int position);
    QLabel* REFS(int index) const;
    QLabel* current(int index) const;

    PageWidgets widgets_;
    ConsoleState& state_;
    const WindowFlags& flags_;
};

} // namespace kv
