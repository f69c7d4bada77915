/*
 * Checks the axis label builders. RpmAxis picks RPM points and ticks from the status bits.
 * TempAxis and BoostAxis give fixed lists. LoadAxisSet picks 16 load labels by status and page
 * letter. BuildLoadAxisLabels keeps a set in PageLayoutState while LoadAxisValid holds.
 * RpmChartTitle completes a cut function name in place and returns it with " MAP" appended.
 */
#include "pages/axis_labels.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(AxisLabels, RpmListsByStatusEWithBitTwoFirst) {
    struct Case {
        int statusE;
        const char* first;
        const char* last;
        TickLabels ticks;
    };
    // Value 4 gives 500 to 12000 even when 8 is also set. 8 alone gives 1000 to 10000. When
    // neither bit is set, as in 64+32+3, the range is 500 to 9000.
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
        EXPECT_EQ(axis.points.front(), c.first) << c.statusE;
        EXPECT_EQ(axis.points.back(), c.last) << c.statusE;
        EXPECT_EQ(axis.ticks, c.ticks) << c.statusE;
    }
}

TEST(AxisLabels, TemperatureAndBoostLabels) {
    const AxisLabels temp = TempAxis();
    // Point labels put a space before "C" and pad one-digit values: index 11 is " 05". The ticks
    // drop the space.
    EXPECT_EQ(temp.points[0], "124\xB0 C");
    EXPECT_EQ(temp.points[11], " 05\xB0 C");
    EXPECT_EQ(temp.points[15], "-25\xB0 C");
    // Each literal is split after "\xB0" so "C" is not read as a further hexadecimal digit.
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
    // Point 4 reads "46psi" while the eight ticks run from 42 to 65.
    EXPECT_EQ(boost.points[4], "46psi");
    EXPECT_EQ(boost.ticks, (TickLabels{"42", "44", "47", "50", "54", "57", "61", "65"}));
}

TEST(AxisLabels, LoadSetsByStatusEAndPage) {
    struct Case {
        int statusE;
        const char* page;
        const char* first;
        const char* seventh;
        const char* last;
    };
    // Value 2 (or 3) tops out at 41psi, 1 at 28psi and 0 at 20psi. Pages T and Z start at " 0 %",
    // while m, t and z start at "30 Hg". On T and Z the seventh label is "96 %" unless value 2
    // moves it to " 6psi".
    const Case cases[] = {
        {2, "m", "30 Hg", " 6psi", "41psi"}, {3, "m", "30 Hg", " 6psi", "41psi"},
        {2, "T", " 0 %", " 6psi", "41psi"},  {1, "m", "30 Hg", " 2psi", "28psi"},
        {1, "Z", " 0 %", "96 %", "28psi"},   {0, "t", "30 Hg", " 0 Hg", "20psi"},
        {0, "T", " 0 %", "96 %", "20psi"},   {0, "z", "30 Hg", " 0 Hg", "20psi"},
    };
    for (const Case& c : cases) {
        const PointLabels set = LoadAxisSet(c.statusE, c.page);
        EXPECT_EQ(set[0], c.first) << c.statusE << c.page;
        EXPECT_EQ(set[6], c.seventh) << c.statusE << c.page;
        EXPECT_EQ(set[15], c.last) << c.statusE << c.page;
    }
}

TEST(AxisLabels, ALoadSetIsBuiltOnceAndKeptUntilInvalidated) {
    PageLayoutState page;
    BuildLoadAxisLabels(page, 0, "m");
    EXPECT_TRUE(page.LoadAxisValid);
    EXPECT_EQ(page.LoadAxisLabels[0], "30 Hg");

    // The set is still valid, so this call returns without rebuilding: labels stay those of status
    // 0 and page m.
    BuildLoadAxisLabels(page, 2, "T"); // page T after m keeps the vacuum labels
    EXPECT_EQ(page.LoadAxisLabels[0], "30 Hg");
    EXPECT_EQ(page.LoadAxisLabels[15], "20psi");

    // Clearing the flag is what forces the next call to rebuild for the new status and page.
    page.LoadAxisValid = false;
    BuildLoadAxisLabels(page, 2, "T");
    EXPECT_EQ(page.LoadAxisLabels[0], " 0 %");
}

TEST(AxisLabels, RpmChartTitleCompletesCutNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"RPMwo", "RPMwot MAP"}, {"RPMcr", "RPMcrs MAP"}, {"IGN  ", "IGN   MAP"}, {"", " MAP"}};
    for (const auto& [name, title] : cases) {
        std::string functionName = name;
        EXPECT_EQ(RpmChartTitle(functionName), title);
        // Passing functionName by reference lets the completed name be checked after the call.
        EXPECT_EQ(functionName + " MAP", title) << "the completion is kept in FunctionName";
    }
}

} // namespace
} // namespace kv
