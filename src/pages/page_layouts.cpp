// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/page_layouts.h"

#include "core/text.h"

#include <array>
#include <map>

namespace kv {

namespace {

using S = LayoutStep;

// One table row: every letter in it shares the same step list.
struct PageRow {
    std::vector<std::string> letters;
    std::vector<LayoutStep> steps;
};

// The order within a row matters. "m" builds its labels before setting points and axis; "T" and
// "t" show only the REFs frame before building; scale steps come before the ShowRefs* step that
// fills and plots the values.
const std::vector<PageRow>& PageRows() {
    static const std::vector<PageRow> rows = {
        {{"i", "g"},
         {S::SetRpmPoints, S::SetRpmChartAxis, S::ScaleDegrees0To50, S::ShowRefsDegrees}},
        {{"m"},
         {S::BuildLoadAxisLabels, S::SetLoadPoints, S::SetLoadChartAxis, S::ScaleDegreesPlusMinus45,
          S::ShowRefsDegrees}},
        {{"w", "a"},
         {S::SetTempPoints, S::SetTempChartAxis, S::ScaleDegreesPlusMinus45, S::ShowRefsDegrees}},
        {{"W", "C", "A"},
         {S::SetTempPoints, S::SetTempChartAxis, S::ScalePercent, S::ShowRefsPercent}},
        {{"R", "r"}, {S::SetRpmPoints, S::SetRpmChartAxis, S::ScalePercent, S::ShowRefsPercent}},
        {{"J"}, {S::SetRpmPoints, S::SetRpmChartAxis, S::ScaleDegrees0To360, S::ShowRefsRaw5}},
        {{"U"}, {S::SetTempPoints, S::SetTempChartAxis, S::ScaleMilliseconds, S::ShowRefsRaw5}},
        {{"B"}, {S::SetBoostPoints, S::SetBoostChartAxis, S::ScaleMilliseconds, S::ShowRefsRaw5}},
        {{"T", "t"},
         {S::ShowRefsOnly, S::BuildLoadAxisLabels, S::SetLoadPoints, S::SetLoadChartAxis,
          S::ScaleMilliseconds, S::ShowRefsDecimal}},
        {{"S"}, {S::ResetRefsPanel, S::ShowRefsRaw6, S::InvalidateLoadAxis}},
        {{"P", "O", "X", "I"}, {S::ResetRefsPanel, S::ShowRefsRaw6}},
        {{"D"}, {S::ShowHelpOnly, S::ClearRefsValues}},
        {{"M"}, {S::ShowHelpOnly, S::ClearRefsValues, S::InvalidateLoadAxis}},
        {{"Z", "z"}, {S::ShowTableOnly}},
    };
    return rows;
}

// Built on the first call from the rows, keyed by letter. emplace keeps the first row's steps if a
// letter were ever listed twice.
const std::map<std::string, std::vector<LayoutStep>>& PageTable() {
    static const std::map<std::string, std::vector<LayoutStep>> table = [] {
        std::map<std::string, std::vector<LayoutStep>> t;
        for (const PageRow& row : PageRows()) {
            for (const std::string& letter : row.letters) {
                t.emplace(letter, row.steps);
            }
        }
        return t;
    }();
    return table;
}

// The step list for any letter not in the table, including an empty one.
const std::vector<LayoutStep> kOtherPage = {S::ResetRefsPanel};

} // namespace

// Values are in field order: axis name, top, bottom, upper level, lower level. For Milliseconds:
// top 12.5, bottom 0, levels 10 and 0.
ChartScale ChartScaleOf(ChartScaleKind kind) {
    const std::string degrees = std::string("(Deg") + kDegreeSign + ")";
    switch (kind) {
    case ChartScaleKind::Milliseconds:
        return {"(mS)", 12.5, 0, 10, 0};
    case ChartScaleKind::Percent:
        return {"(Per %)", 100, -100, 80, -20};
    case ChartScaleKind::Degrees0To50:
        return {degrees, 50, 0, 40, 0};
    case ChartScaleKind::DegreesPlusMinus45:
        return {degrees, 45, -45, 25, -20};
    case ChartScaleKind::Degrees0To360:
        return {degrees, 360, 0, 350, 0};
    }
    // Reached only for a value outside the enumerators; gives an empty axis name and all zeros.
    return {};
}

// The span points into static storage, the map or kOtherPage, so it stays valid after the call.
std::span<const LayoutStep> PageLayoutSteps(std::string_view pageLetter) {
    const auto& table = PageTable();
    const auto it = table.find(std::string(pageLetter));
    return it == table.end() ? std::span<const LayoutStep>(kOtherPage)
                             : std::span<const LayoutStep>(it->second);
}

// kind is written only when true is returned; otherwise it keeps what the caller put in.
bool ScaleKindOfStep(LayoutStep step, ChartScaleKind& kind) {
    switch (step) {
    case S::ScaleMilliseconds:
        kind = ChartScaleKind::Milliseconds;
        return true;
    case S::ScalePercent:
        kind = ChartScaleKind::Percent;
        return true;
    case S::ScaleDegrees0To50:
        kind = ChartScaleKind::Degrees0To50;
        return true;
    case S::ScaleDegreesPlusMinus45:
        kind = ChartScaleKind::DegreesPlusMinus45;
        return true;
    case S::ScaleDegrees0To360:
        kind = ChartScaleKind::Degrees0To360;
        return true;
    default:
        return false;
    }
}

} // namespace kv
