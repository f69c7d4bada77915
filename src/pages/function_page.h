// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The function page the ECU shows, followed on the main window: after every complete frame the
// programmer screen takes the colour of the mode (red programming, blue viewing, blinking while
// the quick log records), and once after every inner block the window is laid out for the page
// letter: visible panels, axis labels under the REFs points, the REFs chart's title, axis names,
// ticks and scale, and the display format of the REFs values.

#include "formats/axis_labels.h"
#include "link/console_state.h"
#include "pages/page_layouts.h"
#include "pages/page_widgets.h"
#include "shell/centre_area.h"

namespace kv {

class RefsPoints;

class FunctionPage {
  public:
    FunctionPage(const PageWidgets& widgets, CentreArea& centre, ConsoleState& state,
                 RefsPoints& refs);

    // The post-frame step: mode colours on every frame, the layout once per inner block.
    void UpdateFunctionPage();

    // The layout steps of the page table.
    void RunStep(LayoutStep step);
    void ResetRefsPanel();
    void SetRpmPoints();
    void SetLoadPoints();
    void SetTempPoints();
    void SetBoostPoints();
    void SetRpmChartAxis();
    void SetLoadChartAxis();
    void SetTempChartAxis();
    void SetBoostChartAxis();
    void SetChartScale(ChartScaleKind kind);

  private:
    void ApplyModeColours();
    void LayOutPage();
    void SetPointCaptions(const PointLabels& labels);
    // Shows the REFs panel in the centre area and labels the chart.
    void SetChartAxis(const std::string& title, const char* axisName, const TickLabels& ticks);

    PageWidgets widgets_;
    CentreArea& centre_;
    ConsoleState& state_;
    RefsPoints& refs_;
};

} // namespace kv
