// SPDX-License-Identifier: GPL-3.0-or-later
// Suggestions: the change each cell asks for, the suggested map value with its rounding and
// limits, reading the grids' map, and the suggested map text in the dump layout.

#include "analysis/afr_suggestions.h"
#include "analysis_fixtures.h"
#include "tables/matrix_dump.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Every cell of the grid holds the same text.
CellArray<std::string> MapTexts(const std::string& text) {
    return FilledCells(text);
}

// SuggestedChange is measured over target minus one: 15.435 / 14.7 = 1.05, so +5 %. The suggested
// value scales the map value, in hundredths, by the same ratio and rounds to the nearest. 333 × 15
// / 14.7 = 339.80 becomes 340, about 10667 from 9800 is held at 9999, and 0 stays 0.
TEST(AfrSuggestions, ChangeAndSuggestedValue) {
    EXPECT_NEAR(SuggestedChange(15.435, 14.7), 0.05, 1e-12) << "lean: 5 % more fuel";
    EXPECT_NEAR(SuggestedChange(13.23, 14.7), -0.10, 1e-12) << "rich: 10 % less";

    struct Case {
        const char* name;
        int map;
        double measured;
        double target;
        int suggested;
    };
    const Case cases[] = {
        {"on target stays", 725, 14.7, 14.7, 725},
        {"5 % lean", 1000, 15.435, 14.7, 1050},
        {"rounded to hundredths", 333, 15.0, 14.7, 340}, // 339.80
        {"10 % rich", 250, 13.23, 14.7, 225},
        {"limited to 99.99", 9800, 16.0, 14.7, 9999},
        {"an empty cell stays empty", 0, 16.0, 14.7, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SuggestedMapHundredths(c.map, c.measured, c.target), c.suggested) << c.name;
    }
}

// A cell text is a value only as two digits, a point and two digits, so 07.25 is 725; --.-- is a
// cell without a value. A single cell of any other form, or a grid with no value at all, gives no
// map.
TEST(AfrSuggestions, TheGridsHoldAMapOnlyWhenEveryCellReadsAsOne) {
    CellArray<std::string> texts = MapTexts("07.25");
    At(texts, {3, 4}) = "--.--";
    const std::optional<GridMap> map = GridMapOfTexts(texts);
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(At(*map, {1, 1}), 725);
    EXPECT_EQ(At(*map, {3, 4}), std::nullopt);

    const char* notAMap[] = {"", ".", "7.25", "07,25", "0725 ", "ab.cd"};
    for (const char* text : notAMap) {
        CellArray<std::string> spoilt = MapTexts("07.25");
        At(spoilt, {16, 16}) = text;
        EXPECT_FALSE(GridMapOfTexts(spoilt).has_value()) << '"' << text << '"';
    }
    EXPECT_FALSE(GridMapOfTexts(MapTexts("--.--")).has_value()) << "no value at all";
}

// SuggestedMap takes the map, cells, targets, a threshold of 20 and a dead band of 2. {1, 1} has
// 20 lean samples, so 500 × 1.05 = 525. {1, 2} has only 19 and stays 500, {2, 2} without a map
// value stays none, and {9, 9} without samples stays 500.
TEST(AfrSuggestions, OnlyConfidentCellsWithAValueChange) {
    GridMap map = FilledCells(std::optional<int>(500));
    At(map, {2, 2}) = std::nullopt;
    CellArray<CellStats> cells{};
    for (int i = 0; i < 20; ++i) {
        At(cells, {1, 1}).Add(15.435); // lean, confident
        At(cells, {2, 2}).Add(15.435); // confident, but the cell has no value
    }
    for (int i = 0; i < 19; ++i) {
        At(cells, {1, 2}).Add(13.23); // one short of the threshold
    }
    AfrTable targets = DefaultTargetTable();
    const GridMap suggested = SuggestedMap(map, cells, targets, 20, 2);
    EXPECT_EQ(At(suggested, {1, 1}), 525);
    EXPECT_EQ(At(suggested, {1, 2}), 500);
    EXPECT_EQ(At(suggested, {2, 2}), std::nullopt);
    EXPECT_EQ(At(suggested, {9, 9}), 500);

    // With the target equal to the mean the change is zero, so the value stays 500.
    At(targets, {1, 1}) = 15.435; // the cell's own target: nothing to change
    EXPECT_EQ(At(SuggestedMap(map, cells, targets, 20, 2), {1, 1}), 500);
}

TEST(AfrSuggestions, CellsWithinTheDeadBandStayAsTheyAre) {
    // Mean AFR against 14.7: the change in percent as the view shows it.
    struct Case {
        double mean;
        double deadBand;
        int suggested;
    };
    // The band is inclusive: exactly ±2.0 % keeps 500, +2.2 % gives 500 × 1.022 = 511 and -3.0 %
    // gives 485. A change of +1.2 % passes a band of 1 or of 0 as 506.
    const Case cases[] = {
        {14.7 * 1.012, 2, 500},  // +1.2 %: on target, shown green
        {14.7 * 0.988, 2, 500},  // -1.2 %
        {14.7 * 1.020, 2, 500},  // +2.0 %: the edge stays
        {14.7 * 0.980, 2, 500},  // -2.0 %
        {14.7 * 1.022, 2, 511},  // +2.2 %: beyond
        {14.7 * 0.970, 2, 485},  // -3.0 %
        {14.7 * 1.012, 1, 506},  // a narrower band
        {14.7 * 1.012, 0, 506},  // no band at all
        {14.7 * 1.100, 12, 500}, // a wide one
    };
    for (const Case& c : cases) {
        GridMap map = FilledCells(std::optional<int>(500));
        CellArray<CellStats> cells{};
        for (int i = 0; i < 20; ++i) {
            At(cells, {3, 3}).Add(c.mean);
        }
        EXPECT_EQ(At(SuggestedMap(map, cells, DefaultTargetTable(), 20, c.deadBand), {3, 3}),
                  c.suggested)
            << c.mean << " within " << c.deadBand;
    }
}

TEST(AfrSuggestions, TheSuggestedMapReadsBackAsTheGridsReadADump) {
    GridMap map{};
    // Each cell holds row × 100 + column in hundredths, so {1, 1} is 101 and reads back as 01.01;
    // {4, 5} has no value. The dump is 1280 characters, 5 for each of 256 cells, and DumpCellText
    // reads cell k at the position DumpCellPosition gives.
    ForEachCell([&](CellPosition cell) { At(map, cell) = cell.row * 100 + cell.column; });
    At(map, {4, 5}) = std::nullopt;
    At(map, {16, 16}) = 9999;
    const std::string dump = MapDumpLayout(map);
    ASSERT_EQ(dump.size(), 1280u);
    for (int k = 1; k <= kMatrixCells; ++k) {
        const CellPosition cell = DumpCellPosition(k);
        const std::optional<int>& value = At(map, cell);
        char expected[32];
        if (value) {
            std::snprintf(expected, sizeof expected, "%02d.%02d", *value / 100, *value % 100);
        } else {
            std::snprintf(expected, sizeof expected, "--.--");
        }
        EXPECT_EQ(DumpCellText(dump, k), expected) << "cell " << k;
    }
    EXPECT_EQ(dump.substr(0, 10), " 0101 0102");

    // The text is a title line with the time in 12-hour form and the date, a blank line, then the
    // same dump.
    const std::string text = SuggestedMapText({2024, 5, 17, 14, 5, 9}, map);
    EXPECT_EQ(text,
              "Korvadyne AFR Suggested Map - \t02:05:09 pm   Friday, May 17, 2024\r\n\r\n" + dump);
}

} // namespace
} // namespace kv::test
