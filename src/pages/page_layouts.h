// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The function pages the ECU shows, recognised by the page letter of each frame, and how the
// main window lays itself out for each: which panels show, which axis labels go under the REFs
// points, which chart axis and scale, and which REFs display format fills the values.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The scales the REFs chart is drawn with.
enum class ChartScaleKind {
    Milliseconds,
    Percent,
    Degrees0To50,
    DegreesPlusMinus45,
    Degrees0To360
};

struct ChartScale {
    std::string axisName;
    double top = 0;
    double bottom = 0;
    double upperLevel = 0;
    double lowerLevel = 0;
};
ChartScale ChartScaleOf(ChartScaleKind kind);

// One step of a page layout, run by the main window in the order the page's row lists them.
enum class LayoutStep {
    ShowRefsOnly,  // hide both grids and the map chart; show the REFs frame and its label
    ShowHelpOnly,  // hide the REFs frame, its label, both grids and the map chart;
                   // show HELP_Label1 and the gauge frame
    ShowTableOnly, // show TABLE_LOAD1; hide the REFs frame and its label
    BuildLoadAxisLabels,
    ResetRefsPanel,
    SetRpmPoints,
    SetLoadPoints,
    SetTempPoints,
    SetBoostPoints,
    SetRpmChartAxis,
    SetLoadChartAxis,
    SetTempChartAxis,
    SetBoostChartAxis,
    ScaleMilliseconds,
    ScalePercent,
    ScaleDegrees0To50,
    ScaleDegreesPlusMinus45,
    ScaleDegrees0To360,
    ShowRefsRaw6,
    ShowRefsRaw5,
    ShowRefsDecimal,
    ShowRefsPercent,
    ShowRefsDegrees,
    ClearRefsValues,
    InvalidateLoadAxis, // LoadAxisValid becomes false
};

// The steps for a page letter (compared case-sensitively); unknown letters reset the panel.
std::span<const LayoutStep> PageLayoutSteps(std::string_view pageLetter);

// The scale kind a Scale* step stands for; false when the step is not a scale step.
bool ScaleKindOfStep(LayoutStep step, ChartScaleKind& kind);

} // namespace kv
