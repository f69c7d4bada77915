// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the main map out of a map dump: cell texts, their grid places, the row headers.

#include "tables/matrix_dump.h"

#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

// A dump whose cell k shows k as "kk.kk" style digits: character 1 a blank, then the row as
// two digits and the column as two digits.
std::string NumberedDump() {
    std::string dump;
    for (int k = 1; k <= kMatrixCells; ++k) {
        const CellPosition cell = DumpCellPosition(k);
        char text[8];
        std::snprintf(text, sizeof text, " %02d%02d", cell.row, cell.column);
        dump += text;
    }
    return dump;
}

TEST(MatrixDumpTest, CellsGoRowByRowLeftToRight) {
    EXPECT_EQ(DumpCellPosition(1), (CellPosition{1, 1}));
    EXPECT_EQ(DumpCellPosition(16), (CellPosition{1, 16}));
    EXPECT_EQ(DumpCellPosition(17), (CellPosition{2, 1}));
    EXPECT_EQ(DumpCellPosition(256), (CellPosition{16, 16}));
}

TEST(MatrixDumpTest, AFullDumpFillsEveryCellAndItsEndIsNotRead) {
    std::string dump = NumberedDump();
    ASSERT_EQ(dump.size(), 1280u);
    dump += "\x03"; // the block's ETX, and anything after it, is not a cell
    dump += "=9999";
    EXPECT_EQ(DumpCellText(dump, 1), "01.01");
    EXPECT_EQ(DumpCellText(dump, 17), "02.01");
    EXPECT_EQ(DumpCellText(dump, 200), "13.08");
    EXPECT_EQ(DumpCellText(dump, 256), "16.16");
}

TEST(MatrixDumpTest, CellTexts) {
    struct Case {
        const char* cell;
        const char* shown;
    };
    const Case cases[] = {
        {"x0725", "07.25"},                           // the first character is not shown
        {"=0725", "--.--"},                           // a cell without value, whatever follows
        {"=", "--.--"},                               // ... even when nothing follows
        {" 12", "12."},                               // a cut cell shows what is there
        {" 1", "1."},          {" ", "."}, {"", "."}, // past the end of the dump
        {"\xB0 1 2", " 1. 2"},                        // characters pass through as they are
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        // The cell under test is the 3rd; the dump ends with it.
        const std::string dump = std::string(10, '0') + c.cell;
        EXPECT_EQ(DumpCellText(dump, 3), c.shown);
    }
}

TEST(MatrixDumpTest, AShortDumpLeavesTheCellsPastItsEndEmpty) {
    const std::string dump = NumberedDump().substr(0, 5 * 20 + 3); // 20 cells and a cut one
    EXPECT_EQ(DumpCellText(dump, 20), "02.04");
    EXPECT_EQ(DumpCellText(dump, 21), "02.");
    EXPECT_EQ(DumpCellText(dump, 22), ".");
    EXPECT_EQ(DumpCellText(dump, 256), ".");
    EXPECT_EQ(DumpCellText("", 1), ".");
}

TEST(MatrixDumpTest, ACellNumberOutsideTheTableThrows) {
    EXPECT_THROW(DumpCellText(NumberedDump(), 0), std::out_of_range);
    EXPECT_THROW(DumpCellText(NumberedDump(), 257), std::out_of_range);
}

TEST(MatrixDumpTest, RowHeadersFollowTheEnginesSpeedRange) {
    struct Case {
        int statusE;
        const char* rows[16];
    };
    const Case cases[] = {
        {0x04,
         {"Idle", "1000", "1500", "2000", "2500", "3000", "3500", "Load", "5000", "6000", "7000",
          "8000", "9000", "10000", "11000", "12000"}},
        // bit 2 is tested first
        {0x0C,
         {"Idle", "1000", "1500", "2000", "2500", "3000", "3500", "Load", "5000", "6000", "7000",
          "8000", "9000", "10000", "11000", "12000"}},
        {0x08,
         {"1000", "2000", "3000", "4000", "4500", "5000", "5500", "Load", "6500", "7000", "7500",
          "8000", "8500", "9000", "9500", "10000"}},
        {0x40 | 0x03,
         {"Idle", "1000", "1500", "2000", "2500", "3000", "3500", "Load", "4500", "5000", "5500",
          "6000", "6500", "7000", "8000", "9000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statusE);
        for (int row = 1; row <= 16; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(RowHeaderCaption(c.statusE, row, false), c.rows[row - 1]);
            EXPECT_EQ(RowHeaderCaption(c.statusE, row, true), row == 1 ? "Aux" : c.rows[row - 1]);
        }
    }
}

} // namespace
} // namespace kv
