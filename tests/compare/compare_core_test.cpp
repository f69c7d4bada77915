// SPDX-License-Identifier: GPL-3.0-or-later
// The compare's pure part: maps read from dumps, map texts and files through the one dump
// layout, damaged layouts refused with what is wrong, the difference of two maps with its
// counts and largest change, and the CSV and printed texts.

#include "comma_decimal_locale.h"
#include "compare/compare_export.h"
#include "compare_fixtures.h"
#include "formats/axis_labels.h"
#include "temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace kv::test {
namespace {

// The end-of-text byte that ends a dump.
const std::string kEtx = "\x03";
// The header as a saved map text starts: title, a tab, time and date, then an empty line.
const std::string kHeader = "Korvadyne RQ Maps - \t08:15:02 pm   Sunday, December 13, 2026\r\n\r\n";

// A dump is 16 rows of 80 characters, each row 16 cells of 5 characters.
TEST(MapFromDump, EachCellGoesToItsRowAndLoadColumnAsTheGridsShowIt) {
    const MapReading read = MapFromDump(DumpOf(NumberedMap()) + kEtx);
    ASSERT_TRUE(read.map) << read.error;
    EXPECT_EQ(*read.map, NumberedMap());

    // The first five characters of the dump are row 1, load column 1 (the dump's cell 16
    // counted from the right of the row); "=" marks a cell without value.
    std::string dump = DumpOf(MapOf(500));
    dump.replace(0, 5, " 1234");
    dump.replace(75, 5, "=----");
    // Offset 80 * 15 + 40 = 1240 is row 16 after 15 full rows, and 40 / 5 = 8 cells in, so column
    // 9.
    dump.replace(80 * 15 + 40, 5, "x0007");
    const MapReading marked = MapFromDump(dump);
    ASSERT_TRUE(marked.map) << marked.error;
    EXPECT_EQ(CellOf(*marked.map, {1, 1}), 1234);
    EXPECT_EQ(CellOf(*marked.map, {1, 16}), std::nullopt);
    EXPECT_EQ(CellOf(*marked.map, {16, 9}), 7) << "the first character of a cell is not read";
    EXPECT_EQ(CellOf(*marked.map, {2, 1}), 500);
}

// One map text input, with the label used in the trace and the expected error.
struct TextCase {
    const char* what;
    std::string text;
    std::string error; // empty: the map is read
};

// The first rows of the numbered map's dump, 80 characters each; Rows(8) is 640 characters.
std::string Rows(int rows) {
    return DumpOf(NumberedMap()).substr(0, static_cast<std::size_t>(rows) * 80);
}

// Cuts the dump into lines of 80 characters, each followed by CR LF.
std::string InLines(const std::string& dump) {
    std::string text;
    for (std::size_t at = 0; at < dump.size(); at += 80) {
        text += dump.substr(at, 80) + "\r\n";
    }
    return text;
}

// Overwrites the five characters of one cell, at offset (row - 1) * 80 + (column - 1) * 5. For row
// 3, column 5 that is 160 + 20 = 180.
std::string WithCell(int row, int column, const std::string& cell) {
    std::string dump = DumpOf(NumberedMap());
    dump.replace(static_cast<std::size_t>((row - 1) * 80 + (column - 1) * 5), 5, cell);
    return dump;
}

// Headers, notes, trailing empty lines and line breaks around the dump are all accepted. A wrong
// length is reported as full rows plus leftover characters, with line ends not counted.
// "hello\r\nworld\r\n" gives 0 rows and 10 characters. A dump missing its first character gives
// 1279 = 15 * 80 + 79.
TEST(MapFromMapText, ReadsWhatTheConsoleSavesAndRefusesADamagedLayoutWithWhatIsWrong) {
    const std::string dump = DumpOf(NumberedMap());
    const TextCase cases[] = {
        {"a bare dump", dump + kEtx, ""},
        {"as the map text window saves it", kHeader + dump + kEtx + "\r\n", ""},
        {"saved and opened again (an empty line more)", kHeader + dump + kEtx + "\r\n\r\n", ""},
        {"with notes on top", "NOTES: after the dyno, 3rd gear\r\n\r\n" + kHeader + dump + kEtx,
         ""},
        {"the AFR analysis's suggested map",
         "Korvadyne AFR Suggested Map - \t08:15:02 pm   Sunday, December 13, 2026\r\n\r\n" + dump,
         ""},
        {"a row on each line, LF line ends", InLines(dump), ""},
        {"header only (saved with no dump)", kHeader + "\r\n", "it holds no map"},
        {"half the rows (a dump cut short)", kHeader + Rows(8) + kEtx + "\r\n",
         "its map has 8 rows of 80 characters; a map has 16 rows of 80 characters"},
        {"a row cut short", kHeader + Rows(15) + dump.substr(0, 45),
         "its map has 15 rows of 80 characters and 45 characters more; a map has 16 rows of 80 "
         "characters"},
        {"a row too many", kHeader + dump + Rows(1),
         "its map has 17 rows of 80 characters; a map has 16 rows of 80 characters"},
        {"one character lost in a row", kHeader + dump.substr(1),
         "its map has 15 rows of 80 characters and 79 characters more; a map has 16 rows of 80 "
         "characters"},
        {"a cell typed over", kHeader + WithCell(3, 5, "x7.2a"),
         "row 3, column 5 reads \"x7.2a\": a map cell is a blank and four digits, or \"=\" for no "
         "value"},
        {"no map text at all", "hello\r\nworld\r\n",
         "its map has 0 rows of 80 characters and 10 characters more; a map has 16 rows of 80 "
         "characters"},
    };
    // SCOPED_TRACE tags each failure with the case's label.
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        const MapReading read = MapFromMapText(c.text);
        EXPECT_EQ(read.error, c.error);
        if (c.error.empty()) {
            ASSERT_TRUE(read.map);
            EXPECT_EQ(*read.map, NumberedMap());
        } else {
            EXPECT_FALSE(read.map) << "a damaged map is never read as zeros";
        }
    }
}

// Readable map files go through the same layout check as map texts. Unreadable files are refused
// with the "it cannot be read: " prefix, and the error leaves out the path.
TEST(MapFromFile, ReadsAMapFileAndSaysWhyAnotherIsRefused) {
    const testing::TempFolder folder;
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    };
    const MapReading good =
        MapFromFile(write("good.KVM", kHeader + DumpOf(MapOf(725)) + kEtx + "\r\n"));
    ASSERT_TRUE(good.map) << good.error;
    EXPECT_EQ(CellOf(*good.map, {16, 16}), 725);

    const MapReading shortMap = MapFromFile(write("short.KVM", kHeader + Rows(8) + kEtx + "\r\n"));
    EXPECT_EQ(shortMap.error,
              "its map has 8 rows of 80 characters; a map has 16 rows of 80 characters");

    const MapReading missing = MapFromFile(folder / "gone.KVM");
    EXPECT_FALSE(missing.map);
    EXPECT_TRUE(missing.error.starts_with("it cannot be read: ")) << missing.error;
    EXPECT_EQ(missing.error.find((folder / "gone.KVM").string()), std::string::npos)
        << "the window names the file once";

    // The length is given explicitly so that the embedded NUL byte stays in the string.
    const MapReading binary = MapFromFile(write("random.KVM", std::string("\x7f\x00\x01\x02", 4)));
    EXPECT_FALSE(binary.map);
    EXPECT_TRUE(binary.error.starts_with("it cannot be read: ")) << binary.error;
}

// The map holds a cell without value and a zero cell. Neither counts as a difference, so there is
// no largest cell and the texts say "none".
TEST(DifferenceOf, TwoIdenticalMapsDifferNowhere) {
    const CompareMap map = MapOf(500, {{{2, 2}, std::nullopt}, {{3, 3}, 0}});
    const MapDifference difference = DifferenceOf(map, map);
    EXPECT_EQ(difference.differing, 0);
    EXPECT_EQ(difference.largest, std::nullopt);
    EXPECT_EQ(difference.largestPercent, std::nullopt);
    EXPECT_EQ(CountText(difference), "No cell differs");
    EXPECT_EQ(LargestText(difference, {}, ChangeView::Difference), "Largest change: none");
    EXPECT_EQ(ChangeText(CellOf(difference.cells, {1, 1}), ChangeView::Difference), "0.00");
    EXPECT_EQ(ChangeText(CellOf(difference.cells, {3, 3}), ChangeView::Percent), "0.0")
        << "0 in both is no change";
    EXPECT_EQ(ChangeColour(CellOf(difference.cells, {2, 2}), ChangeView::Difference, 1),
              kUnchangedColour)
        << "no value in both is no difference";
}

// One cell's values in maps A and B, with the expected difference text, percent text and differs
// flag.
struct ChangeCase {
    std::optional<int> a;
    std::optional<int> b;
    const char* difference;
    const char* percent;
    bool differs;
};

// Cells are in hundredths. 725 to 761 is +36, shown as "+0.36", and 36 / 725 is about 4.97 %,
// shown as "+5.0". 9999 to 1 is -99.98, with -99.99 % rounding to "-100.0". A rise from 0 has no
// percent ("n/a"). A value in one map only counts as a difference, while no value in either does
// not.
TEST(DifferenceOf, EachCellsChangeUpDownFromZeroAndToNoValue) {
    const ChangeCase cases[] = {
        {725, 761, "+0.36", "+5.0", true},
        {800, 700, "-1.00", "-12.5", true},
        {1, 0, "-0.01", "-100.0", true},
        {0, 150, "+1.50", "n/a", true}, // percent of a zero cell
        {0, 0, "0.00", "0.0", false},
        {9999, 1, "-99.98", "-100.0", true},
        {500, std::nullopt, "--.--", "--.--", true}, // a value in one map only
        {std::nullopt, std::nullopt, "--.--", "--.--", false},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(CellValueText(c.a) + " to " + CellValueText(c.b));
        const MapDifference d =
            DifferenceOf(MapOf(500, {{{4, 6}, c.a}}), MapOf(500, {{{4, 6}, c.b}}));
        const CellChange& cell = CellOf(d.cells, {4, 6});
        EXPECT_EQ(ChangeText(cell, ChangeView::Difference), c.difference);
        EXPECT_EQ(ChangeText(cell, ChangeView::Percent), c.percent);
        EXPECT_EQ(cell.differs, c.differs);
        EXPECT_EQ(d.differing, c.differs ? 1 : 0);
    }
}

// Of the five differing cells, three rise, one falls and one has a value in B only. (12, 3) at
// -0.50 and (13, 3) at +0.50 tie by size, and the earlier row is named. By percent, -10 % at (12,
// 3) beats +6 % at (6, 4), and the rise from 0 at (1, 1) has no percent.
TEST(DifferenceOf, CountsTheCellsAndNamesTheLargestChangeDownAsWellAsUp) {
    const CompareMap a = MapOf(500, {{{1, 1}, 0}, {{9, 16}, std::nullopt}});
    const CompareMap b = MapOf(500, {{{1, 1}, 20},     // +0.20 from 0: no percent
                                     {{6, 4}, 530},    // +0.30, +6 %
                                     {{12, 3}, 450},   // -0.50, -10 %
                                     {{13, 3}, 550},   // +0.50: as large, but later
                                     {{9, 16}, 500}}); // a value in B only
    const MapDifference d = DifferenceOf(a, b);
    EXPECT_EQ(d.differing, 5);
    EXPECT_EQ(d.up, 3);
    EXPECT_EQ(d.down, 1);
    EXPECT_EQ(d.oneSided, 1);
    EXPECT_EQ(d.largest, (CellPosition{12, 3})) << "a fall counts by its size";
    EXPECT_EQ(d.largestPercent, (CellPosition{12, 3}));
    EXPECT_EQ(CountText(d), "5 of 256 cells differ: 3 up, 1 down, 1 with a value in one map only");

    // With no grid headers and range bits 0, row 12 reads "6000" and column 3 reads "20 Hg".
    const MapHeaders headers = HeadersToShow({}, 0);
    EXPECT_EQ(LargestText(d, headers, ChangeView::Difference),
              "Largest change: 6000 rpm, 20 Hg, 05.00 to 04.50 (-0.50, -10.0 %)");
    EXPECT_EQ(CellDetailText(d, headers, {1, 1}),
              "Idle (500 rpm), 30 Hg: A 00.00, B 00.20, B - A +0.20 (A is 0: no percent)");
    EXPECT_EQ(CellDetailText(d, headers, {9, 16}), "4500 rpm, 20psi: A --.--, B 05.00");

    // Against this second map there is no one-sided cell, so the count text drops its one-map
    // clause. +5.00 at (3, 3) outranks +0.10 at (2, 2) in both views.
    const MapDifference up = DifferenceOf(
        a, MapOf(500, {{{1, 1}, 0}, {{9, 16}, std::nullopt}, {{2, 2}, 510}, {{3, 3}, 1000}}));
    EXPECT_EQ(up.largest, (CellPosition{3, 3}));
    EXPECT_EQ(CountText(up), "2 of 256 cells differ: 2 up, 0 down");
    EXPECT_EQ(LargestText(up, headers, ChangeView::Percent),
              "Largest change: 1500 rpm, 20 Hg, 05.00 to 10.00 (+5.00, +100.0 %)");
}

// Each view picks its own largest cell: (7, 7) has the bigger difference, (5, 5) the bigger share
// of A.
TEST(DifferenceOf, ThePercentViewNamesTheLargestShareOfA) {
    // +0.50 on 10.00 is 5 %; +0.20 on 01.00 is 20 %.
    const MapDifference d =
        DifferenceOf(MapOf(1000, {{{5, 5}, 100}}), MapOf(1000, {{{5, 5}, 120}, {{7, 7}, 1050}}));
    EXPECT_EQ(LargestOf(d, ChangeView::Difference), (CellPosition{7, 7}));
    EXPECT_EQ(LargestOf(d, ChangeView::Percent), (CellPosition{5, 5}));
}

// ScaleColour(value, end) maps 0 to kUnchangedColour and ±end to the two end colours. Values
// beyond either end are clamped to that end.
TEST(ScaleColour, DivergesFromWhiteToRedAboveAndBlueBelow) {
    EXPECT_EQ(ScaleColour(0, 1), kUnchangedColour);
    EXPECT_EQ(ScaleColour(1, 1), kHighestColour);
    EXPECT_EQ(ScaleColour(-1, 1), kLowestColour);
    EXPECT_EQ(ScaleColour(-7, 1), kLowestColour) << "beyond the end stays at the end";
    const CompareRgb smallUp = ScaleColour(0.01, 1);
    EXPECT_NE(smallUp, kUnchangedColour) << "the least change is told from none";
    EXPECT_GT(smallUp.r, smallUp.b);
    const CompareRgb halfDown = ScaleColour(-0.5, 1);
    EXPECT_GT(halfDown.b, halfDown.r);
    EXPECT_GT(halfDown.r, kLowestColour.r) << "lighter than the end";

    // ScaleEnd for the difference view is the largest change in map units: 40 hundredths gives
    // 0.40. With no change at all, the percent view's end is 1.0.
    const MapDifference d = DifferenceOf(MapOf(0), MapOf(0, {{{1, 1}, 40}}));
    EXPECT_DOUBLE_EQ(ScaleEnd(d, ChangeView::Difference), 0.40);
    EXPECT_EQ(ChangeColour(CellOf(d.cells, {1, 1}), ChangeView::Percent, 1), kHighestColour)
        << "up from 0: no percent, shown at the end of its side";
    EXPECT_DOUBLE_EQ(ScaleEnd(DifferenceOf(MapOf(5), MapOf(5)), ChangeView::Percent), 1.0);
}

// Grid row headers are kept. Column headers that are missing are filled from the ECU's load ranges
// for the given bits, while columns the grids already have are left as they are.
TEST(HeadersToShow, TheGridsHeadersOrBeforeATableLoadTheEcusRanges) {
    MapHeaders grids;
    grids.rows = {"IDLE", "1000", "1500", "2000", "2500", "3000", "3500", "LOAD",
                  "4500", "5000", "5500", "6000", "6500", "7000", "8000", "9000"};
    const MapHeaders blankColumns = HeadersToShow(grids, 1 << 1);
    EXPECT_EQ(blankColumns.rows, grids.rows);
    EXPECT_EQ(blankColumns.columns, LoadAxisSet(1 << 1, ""));

    const MapHeaders none = HeadersToShow({}, 1 << 2);
    EXPECT_EQ(none.rows[15], "12000");
    // Without grid rows, bit 2 selects the ranges whose row 16 is 12000 rpm. A named row such as
    // "Load" or "IDLE" gets its rpm in parentheses.
    EXPECT_EQ(CellPlace(none, {8, 1}), "Load (4000 rpm), 30 Hg");
    EXPECT_EQ(CellPlace(none, {16, 16}), "12000 rpm, 20psi");
    EXPECT_EQ(CellPlace(blankColumns, {1, 1}), "IDLE (500 rpm), 30 Hg");

    MapHeaders loaded = grids;
    loaded.columns = LoadAxisSet(0, "z");
    EXPECT_EQ(HeadersToShow(loaded, 1 << 2).columns, loaded.columns) << "the grids' own stay";
}

// The export runs under a comma-decimal locale to show that numbers still use points, and is
// skipped when that locale cannot be set. After the header there is one CR-ended line per cell, in
// row-major order, so cell (row, column) sits at line (row - 1) * 16 + column. Missing values and
// percents are left as empty fields.
TEST(DifferenceCsv, OneLinePerCellWithPointsInAnyLocale) {
    const CommaDecimalLocale german;
    if (!german.active()) {
        GTEST_SKIP() << german.why();
    }
    const MapDifference d = DifferenceOf(MapOf(500, {{{1, 1}, 0}, {{2, 3}, std::nullopt}}),
                                         MapOf(500, {{{1, 1}, 20}, {{1, 2}, 425}, {{6, 4}, 561}}));
    MapHeaders headers = HeadersToShow({}, 0);
    headers.columns[1] = "25,5 Hg"; // a label with the separator in it is quoted
    std::istringstream csv(DifferenceCsv(d, headers));
    std::vector<std::string> lines;
    for (std::string line; std::getline(csv, line);) {
        ASSERT_TRUE(line.ends_with('\r'));
        line.pop_back();
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 257u);
    EXPECT_EQ(lines[0], kDifferenceCsvHeader);
    EXPECT_EQ(lines[1], "Idle,30 Hg,1,1,00.00,00.20,0.20,");
    EXPECT_EQ(lines[2], "Idle,\"25,5 Hg\",1,2,05.00,04.25,-0.75,-15.0");
    // Index 16 + 3 is row 2, column 3, where A has no value, so A, the difference and the percent
    // are all empty.
    EXPECT_EQ(lines[16 + 3], "1000,20 Hg,2,3,,05.00,,");
    EXPECT_EQ(lines[5 * 16 + 4], "3000,15 Hg,6,4,05.00,05.61,0.61,12.2");
    EXPECT_EQ(lines[256], "9000,20psi,16,16,05.00,05.00,0.00,0.0");
}

TEST(ComparePrintText, TheThreeGridsInHalvesOfEightColumnsThenTheCountAndLargestChange) {
    const MapDifference d = DifferenceOf(MapOf(500), MapOf(500, {{{6, 12}, 561}}));
    const MapHeaders headers = HeadersToShow({}, 0);
    const std::string text =
        ComparePrintText({"Korvadyne Map Compare - 08:15:02 pm", "ECU's last dump", "ecu-b.KVM", d,
                          headers, ChangeView::Difference});
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // getline already drops the LF, so this removes the remaining CR.
        line.pop_back(); // CR
        lines.push_back(line);
    }
    // Caption, blank, then per grid: title, two halves of a header and 16 rows and a blank.
    ASSERT_EQ(lines.size(), 2u + 3 * (1 + 2 * 18) + 2);
    EXPECT_EQ(lines[0], "Korvadyne Map Compare - 08:15:02 pm");
    EXPECT_EQ(lines[2], "Map A: ECU's last dump");
    EXPECT_EQ(lines[3], "RPM     30 Hg  25 Hg  20 Hg  15 Hg  10 Hg   5 Hg   0 Hg   2psi");
    EXPECT_EQ(lines[4], "Idle    05.00  05.00  05.00  05.00  05.00  05.00  05.00  05.00");
    EXPECT_EQ(lines[2 + 37], "Map B: ecu-b.KVM");
    const std::size_t difference = 2 + 2 * 37;
    EXPECT_EQ(lines[difference], "Difference B - A");
    EXPECT_EQ(lines[difference + 19],
              "RPM      4psi   6psi   8psi  10psi  14psi  16psi  18psi  20psi");
    // The second half's header follows 19 lines after the grid title, and row 6 is 6 lines below
    // it. Unchanged cells print as "." and a one-cell count uses the singular "cell differs".
    EXPECT_EQ(lines[difference + 19 + 6],
              "3000        .      .      .  +0.61      .      .      .      .");
    EXPECT_EQ(lines[lines.size() - 2], "1 of 256 cell differs: 1 up, 0 down");
    EXPECT_EQ(lines.back(), "Largest change: 3000 rpm, 10psi, 05.00 to 05.61 (+0.61, +12.2 %)");
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 80u) << "fits a page at 10 points: " << line;
    }
}

} // namespace
} // namespace kv::test
