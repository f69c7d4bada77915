// SPDX-License-Identifier: GPL-3.0-or-later
// The map dump's cells and the 3D chart's data, labels, read-outs and view steps: pure rules,
// tested without a window or OpenGL.

#include "fake_map_chart.h"
#include "map_dump_maker.h"
#include "maps/map_chart.h"
#include "maps/map_dump.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::MapCellNumber;
using test::MapDumpText;

// MapGridFromDump indexes by [map row - 1][cell - 1]. In each 80-character row, cell 1 takes
// offsets 75 to 79.
TEST(MapDump, CellsAreCountedFromTheRightEndOfEachRow) {
    const MapGrid grid = MapGridFromDump(MapDumpText());
    for (int row = 1; row <= 16; ++row) {
        for (int column = 1; column <= 16; ++column) {
            EXPECT_DOUBLE_EQ(grid[row - 1][column - 1], MapCellNumber(row, column))
                << "row " << row << " column " << column;
        }
    }
    // Cell 1 of row 1 is the row's last five characters.
    EXPECT_EQ(MapDumpText().substr(75, 5), "x0101");
}

// The first character of a cell is ignored. Of the other four, two give the whole part and two
// give the hundredths. A minus sign among them makes the value negative. All spaces and letters
// give 0, and " 5 7 " gives 5.
TEST(MapDump, ACellIsItsWholePartAPointAndItsHundredths) {
    struct Case {
        const char* cell;
        double value;
    };
    const Case cases[] = {
        {" 1234", 12.34}, {"=0007", 0.07}, {"x-123", -1.23},
        {"     ", 0.0},   {" 5 7 ", 5.0},  {"xAB12", 0.0},
    };
    for (const Case& c : cases) {
        // Cell 16 of row 1 is the first five characters.
        std::string dump = c.cell;
        EXPECT_DOUBLE_EQ(MapCellValue(dump, 1, 16), c.value) << '"' << c.cell << '"';
    }
}

// Characters past the end of the dump read as zero. One 80-character row without the end byte
// fills row 1 only, and an empty dump is all zero. Cut at 78 characters, cell 1 keeps "x01" from
// offsets 75 to 77, giving 1.0.
TEST(MapDump, MissingCharactersGiveZero) {
    const MapGrid rowOnly = MapGridFromDump(MapDumpText(1, false)); // 80 characters
    const MapGrid empty = MapGridFromDump("");
    for (int column = 1; column <= 16; ++column) {
        EXPECT_DOUBLE_EQ(rowOnly[0][column - 1], MapCellNumber(1, column));
        for (int row = 2; row <= 16; ++row) {
            EXPECT_EQ(rowOnly[row - 1][column - 1], 0.0);
        }
        for (int row = 1; row <= 16; ++row) {
            EXPECT_EQ(empty[row - 1][column - 1], 0.0);
        }
    }
    // A row cut inside its last cell: cell 1 keeps the whole part it has.
    const std::string cut = MapDumpText(1, false).substr(0, 78);
    EXPECT_DOUBLE_EQ(MapCellValue(cut, 1, 1), 1.0);
    EXPECT_DOUBLE_EQ(MapCellValue(cut, 1, 2), MapCellNumber(1, 2));
}

// Bit 2 (value 4) chooses the labels before bit 3 (value 8), so 12 gives the same labels as 4. 48
// sets only bits 4 and 5 and gives the same labels as 0. Column 8 is always "Load".
TEST(ChartLabels, ColumnLabelsFollowStatusEBitTwoFirst) {
    struct Case {
        int statusE;
        const char* column1;
        const char* column9;
        const char* column16;
    };
    const Case cases[] = {
        {0, "Idle", "4500", "9000"},   {4, "Idle", "5000", "12000"}, // bit 2
        {8, "1000", "6500", "10000"},                                // bit 3
        {12, "Idle", "5000", "12000"},                               // both: bit 2 wins
        {48, "Idle", "4500", "9000"},                                // other bits do not count
    };
    for (const Case& c : cases) {
        const ChartLabels& labels = ChartColumnLabels(c.statusE);
        EXPECT_EQ(labels[0], c.column1) << c.statusE;
        EXPECT_EQ(labels[7], "Load") << c.statusE;
        EXPECT_EQ(labels[8], c.column9) << c.statusE;
        EXPECT_EQ(labels[15], c.column16) << c.statusE;
    }
}

// RpmReadout tests bit 3 first, so StatusE 12 reads 6500 at column 9 while its chart label is
// 5000. Words come out in capitals, and columns outside 1 to 16 throw out_of_range.
TEST(ChartLabels, TheRpmReadoutTestsBitThreeFirstAndSpellsCapitals) {
    EXPECT_EQ(ChartColumnLabels(12)[8], "5000");
    EXPECT_EQ(RpmReadout(12, 9), "6500");
    EXPECT_EQ(RpmReadout(4, 9), "5000");
    EXPECT_EQ(RpmReadout(0, 1), "IDLE");
    EXPECT_EQ(RpmReadout(4, 8), "LOAD");
    EXPECT_EQ(RpmReadout(8, 1), "1000");
    EXPECT_EQ(RpmReadout(0, 16), "9000");
    EXPECT_THROW(RpmReadout(0, 0), std::out_of_range);
    EXPECT_THROW(RpmReadout(0, 17), std::out_of_range);
}

// The empty chart's labels are capitalised and otherwise match StatusE 0. LoadReadout reverses the
// rows: row r reads load[16 - r], so row 1 gives L16.
TEST(ChartLabels, EmptyChartRowsAndLoadReadout) {
    EXPECT_EQ(EmptyChartColumnLabels()[0], "IDLE");
    EXPECT_EQ(EmptyChartColumnLabels()[7], "LOAD");
    EXPECT_EQ(EmptyChartColumnLabels()[8], "4500");
    EXPECT_EQ(ChartRowLabels()[0], "R1");
    EXPECT_EQ(ChartRowLabels()[15], "R16");

    std::array<std::string, 16> load;
    for (int i = 0; i < 16; ++i) {
        load[i] = std::string("L").append(std::to_string(i + 1));
    }
    EXPECT_EQ(LoadReadout(load, 1), "L16"); // row 1 is the highest load
    EXPECT_EQ(LoadReadout(load, 16), "L1");
    EXPECT_THROW(LoadReadout(load, 0), std::out_of_range);
}

// From 45, each step adds 15. 360 is kept, and 375 goes to 0 rather than 15, so the step after 360
// restarts at zero instead of wrapping modulo 360.
TEST(ChartView, RotationGoesRoundIn15DegreeStepsAndWrapsAbove360) {
    std::vector<int> seen;
    int rotation = kChartStartRotation;
    for (int i = 0; i < 24; ++i) {
        rotation = NextRotation(rotation);
        seen.push_back(rotation);
    }
    const std::vector<int> expected = {60,  75,  90,  105, 120, 135, 150, 165, 180, 195, 210, 225,
                                       240, 255, 270, 285, 300, 315, 330, 345, 360, 0,   15,  30};
    EXPECT_EQ(seen, expected);
}

// From 15, the same rule applies with 90 as the top: 90 is kept and 105 becomes 0.
TEST(ChartView, ElevationWrapsAbove90) {
    std::vector<int> seen;
    int elevation = kChartStartElevation;
    for (int i = 0; i < 7; ++i) {
        elevation = NextElevation(elevation);
        seen.push_back(elevation);
    }
    EXPECT_EQ(seen, (std::vector<int>{30, 45, 60, 75, 90, 0, 15}));
}

// Both steps take a fractional angle, add 15, round half to even and only then test the limit.
// That is why 360.4 stays at 360 but 360.6 rounds to 361 and drops to 0.
TEST(ChartView, AnglesTurnedByTheMouseRoundHalvesToEven) {
    EXPECT_EQ(NextRotation(52.5), 68);   // 67.5
    EXPECT_EQ(NextRotation(37.5), 52);   // 52.5
    EXPECT_EQ(NextRotation(345.4), 360); // 360.4 rounds to 360, which stays
    EXPECT_EQ(NextRotation(345.6), 0);   // 361 is above 360
    EXPECT_EQ(NextElevation(60.5), 76);  // 75.5
    EXPECT_EQ(NextElevation(75.6), 0);   // 91
    EXPECT_EQ(RotationCaption(60), "&Rotation = 60\xB0");
    EXPECT_EQ(ElevationCaption(0), "&Elevation = 0\xB0");
}

// FillMapChart transposes the dump grid: chart values[r - 1][c - 1] hold cell r of map row c. It
// fills the labels from StatusE without checking MapDumpReady.
TEST(FillMapChart, FillsTheGridAndColumnLabelsFromTheDump) {
    ConsoleState state;
    state.receiver.MapDumpText = MapDumpText();
    state.live.StatusE = 8;
    // The fake chart has no parent, so its widget is deleted by hand at the end.
    FakeMapChart chart(nullptr);
    FillMapChart(chart, state);
    // Chart row 3, column 7: cell 3 of map row 7 (the grids' RPM row 7, load column 14).
    EXPECT_DOUBLE_EQ(chart.data().values[2][6], MapCellNumber(7, 3));
    EXPECT_EQ(chart.data().columnLabels, ChartColumnLabels(8));
    EXPECT_EQ(chart.data().rowLabels, ChartRowLabels());

    state.receiver.MapDumpText.clear();
    // Emptying the dump zeroes every value but keeps the StatusE column labels, not the empty
    // chart's labels.
    FillMapChart(chart, state);
    EXPECT_EQ(chart.data().values, MapGrid{});
    EXPECT_EQ(chart.data().columnLabels, ChartColumnLabels(8)); // a filled chart's labels
    delete chart.widget();
}

} // namespace
} // namespace kv
