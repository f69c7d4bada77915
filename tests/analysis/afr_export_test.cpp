// SPDX-License-Identifier: GPL-3.0-or-later
// What a heat map cell shows in each view, its colour and tooltip, and the CSV and clipboard
// exports of a small analysis.

#include "analysis/afr_cell_view.h"
#include "analysis/afr_export.h"
#include "analysis_fixtures.h"

#include <clocale>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Adds each value of afrs in turn, the whole list `times` over, so Samples({a, b}, 10) holds 20
// samples.
CellStats Samples(std::initializer_list<double> afrs, int times = 1) {
    CellStats cell;
    for (int i = 0; i < times; ++i) {
        for (const double afr : afrs) {
            cell.Add(afr);
        }
    }
    return cell;
}

TEST(AfrCellView, ColoursGoFromRichBlueOverOnTargetGreenToLeanRed) {
    EXPECT_EQ(HueColour(kOnTargetHue), (Rgb{46, 230, 46}));
    EXPECT_EQ(HueColour(kLeanHue), (Rgb{230, 46, 46}));
    EXPECT_EQ(HueColour(kRichHue), (Rgb{46, 92, 230}));
    EXPECT_EQ(HueColour(60), (Rgb{230, 230, 46})) << "yellow, halfway to lean";
    // By the suggested change in percent: green within the dead band, the full colours from
    // 5 % on (or a point past a dead band of 5 % and more).
    struct Case {
        double change;
        double deadBand;
        double hue;
    };
    // Worked cases: with band 2, a change of 3.5 is 1.5 of the 3 points from 2 to 5, so halfway,
    // and gives hue 60; -3.5 lies halfway likewise toward the rich hue. With band 1, 1.2 is 0.2 of
    // the 4 points up to 5. With band 6, 7 is a full point past the band and so fully lean.
    const Case cases[] = {
        {0, 2, kOnTargetHue},  {2, 2, kOnTargetHue},
        {-2, 2, kOnTargetHue}, {5, 2, kLeanHue},
        {30, 2, kLeanHue},     {-5, 2, kRichHue},
        {-60, 2, kRichHue},    {3.5, 2, 60},
        {-3.5, 2, 172.5},      {1.2, 1, 120 - 120.0 * 0.2 / 4},
        {6, 6, kOnTargetHue},  {7, 6, kLeanHue},
    };
    for (const Case& c : cases) {
        const Rgb colour = ChangeColour(c.change, c.deadBand);
        EXPECT_EQ(colour, HueColour(c.hue))
            << c.change << " within " << c.deadBand << ": " << int(colour.r) << ',' << int(colour.g)
            << ',' << int(colour.b);
    }
}

// ViewOfCell takes the cell, a target of 14.7, a 20-sample threshold and a dead band of 2. The
// lean cell's mean of 15.4 gives a deviation of +0.70 and a change of 15.4 / 14.7 - 1 = 4.76 %,
// shown as +4.8% and, in short, +5%.
TEST(AfrCellView, EachViewShowsItsFigureAndConfidenceDecidesColourAndSuggestion) {
    const CellStats lean = Samples({15.3, 15.5}, 10); // 20 samples, mean 15.4
    const CellStats few = Samples({13.0}, 5);
    struct Case {
        const CellStats* cell;
        AfrView view;
        const char* figure;
        const char* shortFigure;
        const char* count;
        bool coloured;
    };
    // Below the threshold, five samples still show their mean and count but no deviation or
    // change, and the background stays kNoConfidenceColour. The Count view leaves the separate
    // count text empty.
    const Case cases[] = {
        {&lean, AfrView::Measured, "15.40", "15.4", "20", true},
        {&lean, AfrView::Deviation, "+0.70", "+0.7", "20", true},
        {&lean, AfrView::ChangePercent, "+4.8%", "+5%", "20", true},
        {&lean, AfrView::Count, "20", "20", "", true},
        {&few, AfrView::Measured, "13.00", "13.0", "5", false},
        {&few, AfrView::Deviation, "", "", "5", false},
        {&few, AfrView::ChangePercent, "", "", "5", false},
        {&few, AfrView::Count, "5", "5", "", false},
    };
    for (const Case& c : cases) {
        const CellView shown = ViewOfCell(*c.cell, 14.7, 20, 2, c.view);
        EXPECT_EQ(shown.figure, c.figure) << static_cast<int>(c.view);
        EXPECT_EQ(shown.shortFigure, c.shortFigure) << static_cast<int>(c.view);
        EXPECT_EQ(shown.count, c.count) << static_cast<int>(c.view);
        EXPECT_EQ(shown.background != kNoConfidenceColour, c.coloured);
    }
    // An empty cell shows nothing, a mean exactly on target shows 0.00 without a sign, and 13.23
    // against 14.7 is exactly 10 % rich.
    EXPECT_EQ(ViewOfCell(CellStats{}, 14.7, 20, 2, AfrView::Measured).figure, "");
    EXPECT_EQ(ViewOfCell(Samples({14.7}, 20), 14.7, 20, 2, AfrView::Deviation).figure, "0.00");
    const CellView rich = ViewOfCell(Samples({13.23}, 20), 14.7, 20, 2, AfrView::ChangePercent);
    EXPECT_EQ(rich.figure, "-10.0%");
    EXPECT_EQ(rich.shortFigure, "-10%");
}

TEST(AfrCellView, TheTooltipListsTheStatisticsAndTheSuggestion) {
    // The arguments are place text, cell, target 14.0, threshold 4 and dead band 2. A mean of 14.5
    // over 14.0 is +3.57 %, beyond a band of 2, so it is suggested; with a band of 4 the same
    // change is marked as left as it is.
    EXPECT_EQ(CellTooltip("3000 rpm, 15 Hg", Samples({14.0, 16.0, 15.0, 13.0}), 14.0, 4, 2),
              "3000 rpm, 15 Hg\nMean 14.50\nMin 13.00\nMax 16.00\nStd dev 1.29\nCount 4\n"
              "Target 14.00\nSuggested change +3.6 %");
    EXPECT_TRUE(CellTooltip("x", Samples({14.0, 16.0, 15.0, 13.0}), 14.0, 4, 4)
                    .ends_with("\nSuggested change +3.6 %: within the dead band, left as it is"));
    // One sample against a threshold of 20 gives no suggestion, and an empty cell lists only that
    // it has no samples, then the target.
    EXPECT_EQ(CellTooltip("Idle (500 rpm), 30 Hg", Samples({14.0}), 14.7, 20, 2),
              "Idle (500 rpm), 30 Hg\nMean 14.00\nMin 14.00\nMax 14.00\nStd dev 0.00\nCount 1\n"
              "Target 14.70\nSuggested change: none below 20 samples");
    EXPECT_EQ(CellTooltip("x", CellStats{}, 14.7, 20, 2), "x\nNo samples\nTarget 14.70");
}

// Under LoadedAxes(0), row 1 is Idle at 500 rpm, row 8 is the Load row at 4000 rpm, column 1 is 30
// Hg and column 16 is 20psi. LoadedAxes(4 | 2) relabels row 16 as 12000 rpm and column 16 as
// 41psi.
TEST(AfrCellView, TheTooltipsPlaceNamesTheRowsSpeedAndTheColumnsLoad) {
    const AnalysisAxes axes = LoadedAxes(0);
    EXPECT_EQ(CellPlaceText(axes, 6, 4), "3000 rpm, 15 Hg");
    EXPECT_EQ(CellPlaceText(axes, 1, 1), "Idle (500 rpm), 30 Hg");
    EXPECT_EQ(CellPlaceText(axes, 8, 16), "Load (4000 rpm), 20psi");
    EXPECT_EQ(CellPlaceText(LoadedAxes(4 | 2), 16, 16), "12000 rpm, 41psi");
}

class AfrExport : public ::testing::Test {
  protected:
    // Cell {1, 1} holds ten 13.0 and ten 13.5, so its mean is 13.25 and its spread is the root of
    // 20 × 0.0625 / 19, about 0.26. Its target is 13.5; every other cell keeps the default 14.7.
    // Cell {1, 2} has a single 15.0.
    void SetUp() override {
        At(cells, {1, 1}) = Samples({13.0, 13.5}, 10);
        At(cells, {1, 2}) = Samples({15.0});
        At(targets, {1, 1}) = 13.5;
    }
    CellArray<CellStats> cells{};
    AfrTable targets = DefaultTargetTable();
    AnalysisAxes axes = LoadedAxes(0);
};

TEST_F(AfrExport, TheCsvHasOneRowPerCellWithAPointWhateverTheLocale) {
    // A German numeric locale would make C formatting print a decimal comma, yet the CSV must
    // still use a point. The old locale is restored before any ASSERT can return early.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    GridMap map{};
    At(map, {1, 1}) = 500;
    At(map, {1, 2}) = 420;
    At(map, {2, 1}) = 300;
    const std::string csv = AnalysisCsv({cells, targets, axes, 20, 2, map});
    std::setlocale(LC_NUMERIC, before.c_str());

    std::vector<std::string> lines;
    for (std::size_t start = 0; start < csv.size();) {
        const std::size_t end = csv.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        lines.push_back(csv.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_EQ(lines.size(), 257u);
    EXPECT_EQ(lines[0], kAnalysisCsvHeader);
    // The fields are row label, rpm, load label, count, mean, min, max, spread, target, change in
    // percent and suggested map value. Here 13.25 / 13.5 - 1 = -1.85 % lies inside a band of 2, so
    // the map's 05.00 stays. A cell below the threshold also keeps its map value, and a cell
    // without one leaves the field empty.
    EXPECT_EQ(lines[1], "Idle,500,30 Hg,20,13.25,13.00,13.50,0.26,13.50,-1.9,05.00")
        << "within the dead band: the map's value";
    EXPECT_EQ(lines[2], "Idle,500,25 Hg,1,15.00,15.00,15.00,0.00,14.70,,04.20")
        << "below the threshold";
    EXPECT_EQ(lines[3], "Idle,500,20 Hg,0,,,,,14.70,,") << "a cell without value";
    EXPECT_EQ(lines[17], "1000,1000,30 Hg,0,,,,,14.70,,03.00");
    EXPECT_EQ(lines[7 * 16 + 1], "Load,4000,30 Hg,0,,,,,14.70,,");
    EXPECT_EQ(lines[256], "9000,9000,20psi,0,,,,,14.70,,");

    const std::string suggested = AnalysisCsv({cells, targets, axes, 20, 1, map});
    EXPECT_NE(suggested.find("\r\nIdle,500,30 Hg,20,13.25,13.00,13.50,0.26,13.50,-1.9,04.91\r\n"),
              std::string::npos)
        << "beyond a dead band of 1 %: 5.00 x 13.25 / 13.5";
    // Without a map the last field is empty even for a confident cell.
    const std::string noMap = AnalysisCsv({cells, targets, axes, 20, 2, std::nullopt});
    EXPECT_NE(noMap.find("\r\nIdle,500,30 Hg,20,13.25,13.00,13.50,0.26,13.50,-1.9,\r\n"),
              std::string::npos);
}

TEST_F(AfrExport, TheClipboardHoldsTheViewAsATabSeparatedTable) {
    const std::string text =
        AnalysisClipboardText("Deviation from target (AFR points)",
                              {cells, targets, axes, 20, 2, std::nullopt}, AfrView::Deviation);
    // The text is a title line, then a header of RPM and the 16 load labels, then per row its
    // label and 16 tab-separated values, each line ending in CR LF. In the Deviation view only {1,
    // 1} is confident (13.25 - 13.5 = -0.25); the one-sample cell and the empty ones are blank.
    EXPECT_TRUE(text.starts_with("Deviation from target (AFR points)\r\nRPM\t30 Hg\t25 Hg\t20 "
                                 "Hg\t15 Hg\t10 Hg\t5 Hg\t0 Hg\t2psi\t"));
    EXPECT_NE(text.find("\r\nIdle\t-0.25\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n1000\t"),
              std::string::npos)
        << "the first row: a plain number, then 15 empty cells";
    const std::string counts = AnalysisClipboardText(
        "Sample count", {cells, targets, axes, 20, 2, std::nullopt}, AfrView::Count);
    // The Count view writes 0 for empty cells instead of leaving them blank, down to the 16 zeros
    // of the last row.
    EXPECT_NE(counts.find("\r\nIdle\t20\t1\t0\t0\t"), std::string::npos);
    EXPECT_TRUE(counts.ends_with("9000\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\r\n"));
}

} // namespace
} // namespace kv::test
