// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/page_layouts.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using S = LayoutStep;

// Copies the span-like result of PageLayoutSteps into a vector, so that gtest can compare it with
// == and print both sides when a case fails.
std::vector<LayoutStep> Steps(std::string_view letter) {
    const auto steps = PageLayoutSteps(letter);
    return {steps.begin(), steps.end()};
}

TEST(PageLayouts, EachLetterHasItsRowOfSteps) {
    struct Case {
        const char* letters;
        std::vector<LayoutStep> steps;
    };
    // Letters that share one row of steps are grouped into one string. Case matters: 'm' and 'M'
    // get different rows, while 'T' and 't' share one.
    const Case cases[] = {
        {"ig", {S::SetRpmPoints, S::SetRpmChartAxis, S::ScaleDegrees0To50, S::ShowRefsDegrees}},
        {"m",
         {S::BuildLoadAxisLabels, S::SetLoadPoints, S::SetLoadChartAxis, S::ScaleDegreesPlusMinus45,
          S::ShowRefsDegrees}},
        {"wa",
         {S::SetTempPoints, S::SetTempChartAxis, S::ScaleDegreesPlusMinus45, S::ShowRefsDegrees}},
        {"WCA", {S::SetTempPoints, S::SetTempChartAxis, S::ScalePercent, S::ShowRefsPercent}},
        {"Rr", {S::SetRpmPoints, S::SetRpmChartAxis, S::ScalePercent, S::ShowRefsPercent}},
        {"J", {S::SetRpmPoints, S::SetRpmChartAxis, S::ScaleDegrees0To360, S::ShowRefsRaw5}},
        {"U", {S::SetTempPoints, S::SetTempChartAxis, S::ScaleMilliseconds, S::ShowRefsRaw5}},
        {"B", {S::SetBoostPoints, S::SetBoostChartAxis, S::ScaleMilliseconds, S::ShowRefsRaw5}},
        {"Tt",
         {S::ShowRefsOnly, S::BuildLoadAxisLabels, S::SetLoadPoints, S::SetLoadChartAxis,
          S::ScaleMilliseconds, S::ShowRefsDecimal}},
        {"S", {S::ResetRefsPanel, S::ShowRefsRaw6, S::InvalidateLoadAxis}},
        {"POXI", {S::ResetRefsPanel, S::ShowRefsRaw6}},
        {"D", {S::ShowHelpOnly, S::ClearRefsValues}},
        {"M", {S::ShowHelpOnly, S::ClearRefsValues, S::InvalidateLoadAxis}},
        {"Zz", {S::ShowTableOnly}},
        // Letters not in the table, the ECU log page among them, reset the panel.
        {"LqG0 ", {S::ResetRefsPanel}},
    };
    for (const Case& c : cases) {
        // Each character is looked up on its own as a one-character view. For example, "POXI"
        // makes four separate calls, each expecting the same two steps.
        for (const char* p = c.letters; *p != '\0'; ++p) {
            EXPECT_EQ(Steps(std::string_view(p, 1)), c.steps) << "page " << *p;
        }
    }
    // An empty letter falls back to the same single reset step as any letter the table does not
    // list.
    EXPECT_EQ(Steps(""), std::vector<LayoutStep>{S::ResetRefsPanel});
}

// Only a few fields of each scale are checked. The degree axis name carries byte 0xB0 as its
// degree sign.
TEST(PageLayouts, ScalesOfTheRefsChart) {
    const ChartScale ms = ChartScaleOf(ChartScaleKind::Milliseconds);
    EXPECT_EQ(ms.axisName, "(mS)");
    EXPECT_DOUBLE_EQ(ms.top, 12.5);
    EXPECT_DOUBLE_EQ(ms.upperLevel, 10);
    const ChartScale pm = ChartScaleOf(ChartScaleKind::DegreesPlusMinus45);
    EXPECT_EQ(pm.axisName, "(Deg\xB0)");
    EXPECT_DOUBLE_EQ(pm.bottom, -45);
    EXPECT_DOUBLE_EQ(pm.lowerLevel, -20);
    const ChartScale pc = ChartScaleOf(ChartScaleKind::Percent);
    EXPECT_EQ(pc.axisName, "(Per %)");
    EXPECT_DOUBLE_EQ(pc.bottom, -100);
    EXPECT_DOUBLE_EQ(ChartScaleOf(ChartScaleKind::Degrees0To360).upperLevel, 350);

    // Value-initialized before the call. Only the true case is checked for the written kind; after
    // a false return, only the result is asserted.
    ChartScaleKind kind{};
    EXPECT_TRUE(ScaleKindOfStep(S::ScaleDegrees0To50, kind));
    EXPECT_EQ(kind, ChartScaleKind::Degrees0To50);
    EXPECT_FALSE(ScaleKindOfStep(S::ShowRefsRaw5, kind));
}

} // namespace
} // namespace kv
