// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/axis_labels.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The cases show value 4 deciding first: 4 and 4 + 8 give 500..12000, 8 alone gives 1000..10000,
// and neither gives 500..9000, which bits 1, 2, 32 and 64 leave as it is.
TEST(AxisLabels, RpmListsByStatusEWithBitTwoFirst) {
    struct Case {
        int statusE;
        const char* first;
        const char* last;
        TickLabels ticks;
    };
    const Case cases[] = {
        {4, " 500", "12000", {"1000", "2000", "3000", "4000", "6000", "8000", "10000", "12000"}},
        {4 + 8,
         " 500",
         "12000",
         {"1000", "2000", "3000", "4000", "6000", "8000", "10000", "12000"}},
        {8, "1000", "10000", {"2000", "4000", "5000", "6000", "7000", "8000", "9000", "10000"}},
        {0, " 500", "9000", {"1000", "2000", "3000", "4000", "5000", "6000", "7000", "9000"}},
        {64 + 32 + 3,
         " 500",
         "9000",
         {"1000", "2000", "3000", "4000", "5000", "6000", "7000", "9000"}},
    };
    for (const Case& c : cases) {
        const AxisLabels axis = RpmAxis(c.statusE);
        // The statusE is streamed on failure to name the case.
        EXPECT_EQ(axis.points.front(), c.first) << c.statusE;
        EXPECT_EQ(axis.points.back(), c.last) << c.statusE;
        EXPECT_EQ(axis.ticks, c.ticks) << c.statusE;
    }
}

TEST(AxisLabels, TemperatureAndBoostLabels) {
    const AxisLabels temp = TempAxis();
    // The points run from hottest at index 0 down to coldest at 15.
    EXPECT_EQ(temp.points[0], "124\xB0 C");
    EXPECT_EQ(temp.points[11], " 05\xB0 C");
    EXPECT_EQ(temp.points[15], "-25\xB0 C");
    const TickLabels tempTicks = {"99\xB0"
                                  "C",
                                  "68\xB0"
                                  "C",
                                  "46\xB0"
                                  "C",
                                  "31\xB0"
                                  "C",
                                  "18\xB0"
                                  "C",
                                  "05\xB0"
                                  "C",
                                  "-09\xB0"
                                  "C",
                                  "-25\xB0"
                                  "C"};
    EXPECT_EQ(temp.ticks, tempTicks);

    const AxisLabels boost = BoostAxis();
    EXPECT_EQ(boost.points[4], "46psi");
    // Boost ticks are numbers only, with no unit, unlike its points.
    EXPECT_EQ(boost.ticks, (TickLabels{"42", "44", "47", "50", "54", "57", "61", "65"}));
}

TEST(AxisLabels, LoadSetsByStatusEAndPage) {
    const PointLabels vacuumTo41psi = {"30 Hg", "24 Hg", "16 Hg", " 8 Hg", " 0 Hg", " 2psi",
                                       " 6psi", " 9psi", "13psi", "17psi", "21psi", "25psi",
                                       "29psi", "33psi", "37psi", "41psi"};
    const PointLabels throttleTo41psi = {" 0 %",  "16 %",  "32 %",  "48 %",  "64 %",  " 2psi",
                                         " 6psi", " 9psi", "13psi", "17psi", "21psi", "25psi",
                                         "29psi", "33psi", "37psi", "41psi"};
    const PointLabels vacuumTo28psi = {"30 Hg", "24 Hg", "18 Hg", "12 Hg", " 6 Hg", " 0 Hg",
                                       " 2psi", " 4psi", " 8psi", "10psi", "14psi", "16psi",
                                       "18psi", "20psi", "24psi", "28psi"};
    const PointLabels throttleTo28psi = {" 0 %",  "16 %",  "32 %",  "48 %",  "64 %",  "80 %",
                                         "96 %",  " 4psi", " 8psi", "10psi", "14psi", "16psi",
                                         "18psi", "20psi", "24psi", "28psi"};
    const PointLabels vacuumTo20psi = {"30 Hg", "25 Hg", "20 Hg", "15 Hg", "10 Hg", " 5 Hg",
                                       " 0 Hg", " 2psi", " 4psi", " 6psi", " 8psi", "10psi",
                                       "14psi", "16psi", "18psi", "20psi"};
    const PointLabels throttleTo20psi = {" 0 %",  "16 %",  "32 %",  "48 %",  "64 %",  "80 %",
                                         "96 %",  " 2psi", " 4psi", " 6psi", " 8psi", "10psi",
                                         "14psi", "16psi", "18psi", "20psi"};
    struct Case {
        int statusE;
        const char* page;
        const PointLabels& labels;
    };
    // The cases show value 2 choosing the sets to 41psi (it wins over 1 in statusE 3), else value
    // 1 the sets to 28psi, else the sets to 20psi; pages "T" and "Z" give throttle labels, "m",
    // "t" and "z" vacuum ones, and 4 + 8 changes nothing.
    const Case cases[] = {
        {2, "m", vacuumTo41psi},        {3, "m", vacuumTo41psi},   {2, "T", throttleTo41psi},
        {2 + 64, "Z", throttleTo41psi}, {1, "m", vacuumTo28psi},   {1, "Z", throttleTo28psi},
        {1, "T", throttleTo28psi},      {0, "t", vacuumTo20psi},   {0, "T", throttleTo20psi},
        {0, "z", vacuumTo20psi},        {0, "Z", throttleTo20psi}, {4 + 8, "m", vacuumTo20psi},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadAxisSet(c.statusE, c.page), c.labels) << c.statusE << c.page;
    }
}

// BuildLoadAxisLabels fills page.LoadAxisLabels and sets LoadAxisValid; while the flag stays set,
// later calls keep the old labels whatever their arguments.
TEST(AxisLabels, ALoadSetIsBuiltOnceAndKeptUntilInvalidated) {
    PageLayoutState page;
    BuildLoadAxisLabels(page, 0, "m");
    EXPECT_TRUE(page.LoadAxisValid);
    EXPECT_EQ(page.LoadAxisLabels[0], "30 Hg");

    BuildLoadAxisLabels(page, 2, "T"); // page T after m keeps the vacuum labels
    EXPECT_EQ(page.LoadAxisLabels[0], "30 Hg");
    // Still vacuumTo20psi from the first call, not the throttle set to 41psi that statusE 2 and
    // page T would give.
    EXPECT_EQ(page.LoadAxisLabels[15], "20psi");

    page.LoadAxisValid = false;
    BuildLoadAxisLabels(page, 2, "T");
    // With the flag cleared the labels are rebuilt: statusE 2 on page T gives throttleTo41psi.
    EXPECT_EQ(page.LoadAxisLabels[0], " 0 %");
}

// "RPMwo" and "RPMcr" are completed to six letters; "IGN  " and the empty name stay as they are,
// and " MAP" is appended.
TEST(AxisLabels, RpmChartTitleCompletesCutNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"RPMwo", "RPMwot MAP"}, {"RPMcr", "RPMcrs MAP"}, {"IGN  ", "IGN   MAP"}, {"", " MAP"}};
    for (const auto& [name, title] : cases) {
        // A copy, since RpmChartTitle changes the name it is given.
        std::string functionName = name;
        EXPECT_EQ(RpmChartTitle(functionName), title);
        EXPECT_EQ(functionName + " MAP", title) << "the completion is kept in FunctionName";
    }
}

} // namespace
} // namespace kv
