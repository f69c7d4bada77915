// SPDX-License-Identifier: GPL-3.0-or-later
// The ECU's inner blocks against the layouts the console reads them by: REFs fields of the
// page's width, the map dump cells, and the records of the ECU's own log.

#include "console_feed.h"
#include "core/numeric.h"
#include "core/text.h"
#include "link/data_frame_decoder.h"
#include "sim/block_builders.h"
#include "sim/ecu_log.h"
#include "sim/ecu_model.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace kv::sim {
namespace {

// The number of a map cell as the console reads it: characters 2-3, a point, characters 4-5.
double CellNumber(std::string_view cell) {
    // Mid counts from 1, so for a five-character cell such as "x1234" this joins characters 2-3
    // and 4-5 into "12.34" and reads 12.34. The first character, which is "=" for an empty cell,
    // is never read.
    return NumericValue(Mid(cell, 2, 2) + "." + Mid(cell, 4, 2));
}

// Each test gets a 16 by 16 "t" table where cell (row, column) holds row * 100 + column * 3, for
// example (1, 1) = 103, read back as 1.03. One cell is cleared, and the dump is built once from
// that table.
class MapDump : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int row = 1; row <= 16; ++row) {
            for (int column = 1; column <= 16; ++column) {
                // The largest value is (16, 16) = 1648. It still fits the four digits a cell
                // shows, as 16.48.
                tables.Set({'t', row, column}, row * 100 + column * 3);
            }
        }
        // This single empty cell checks that a cleared cell is marked in the dump instead of being
        // given a number.
        tables.Clear({'t', 5, 9});
        dump = BuildMapDump(tables);
    }
    EcuTables tables;
    std::string dump;
};

TEST_F(MapDump, RowsOf16CellsFromLeftToRightHoldEveryCell) {
    // 256 cells of 5 characters give 1280. The built dump has no end character, unlike the 1281
    // received in the ECU test below.
    ASSERT_EQ(dump.size(), 1280u);
    for (int row = 1; row <= 16; ++row) {
        for (int column = 1; column <= 16; ++column) {
            // Cell k of the whole dump, counted row by row, starts at 5k - 4.
            const std::size_t k = static_cast<std::size_t>((row - 1) * 16 + column);
            // Row 2, column 1 is k = 17, which starts at 81, right after the 80 characters of row
            // 1.
            const std::string cell = Mid(dump, 5 * k - 4, 5);
            if (row == 5 && column == 9) {
                // Only the "=" mark of the cleared cell is checked. Its other four characters may
                // hold anything.
                EXPECT_EQ(cell.front(), '=');
                continue;
            }
            EXPECT_NE(cell.front(), '=');
            // Row 5, column 10 holds 530 and must read 5.30.
            EXPECT_DOUBLE_EQ(CellNumber(cell), (row * 100 + column * 3) / 100.0)
                << "row " << row << " column " << column;
        }
    }
}

TEST_F(MapDump, CellsCountedFromTheRightEndOfARowAreTheColumnsBackwards) {
    // None of these rows holds the cleared cell (5, 9), so every cell read here has a number.
    for (int row : {1, 7, 16}) {
        for (int c = 1; c <= 16; ++c) {
            // For c = 1 in row 7, the start is 480 + 76 = 556. That is the last cell, ending at
            // 560, which is column 16 = 17 - c, holding 748, or 7.48.
            const std::size_t start = static_cast<std::size_t>((row - 1) * 80 + 81 - 5 * c);
            EXPECT_DOUBLE_EQ(CellNumber(Mid(dump, start, 5)), (row * 100 + (17 - c) * 3) / 100.0);
        }
    }
}

TEST(MapDumpFromTheEcu, ArrivesWholeAsTheConsolesMapDumpText) {
    EcuModel model;
    test::ConsoleEnd console;
    for (char key : std::string("*tp.......CC===z")) {
        model.HandleKey(key);
    }
    // Frames are drained until no block is pending, so the whole dump has passed through the real
    // receiver before its state is read.
    while (!model.PendingBlocks().empty()) {
        console.Feed(*model.NextFrame());
    }
    const ReceiverState& r = console.state.receiver;
    ASSERT_TRUE(r.MapDumpReady);
    // 1280 cell characters plus the "\x03" end character that the next check finds at the back.
    ASSERT_EQ(r.MapDumpText.size(), 1281u);
    EXPECT_EQ(r.MapDumpText.back(), '\x03');
    // Row 8 starts at 7 * 80 + 1 = 561. Within the row, column 3 starts at 5 * 3 - 4 = 11.
    const std::string row8 = Mid(r.MapDumpText, 7 * 80 + 1, 80);
    EXPECT_DOUBLE_EQ(CellNumber(Mid(row8, 11, 5)), model.Tables().Cell(8, 3).value / 100.0);
    // The value is checked both against the model's own table and against a fixed sum, so a change
    // in either one shows up.
    EXPECT_DOUBLE_EQ(CellNumber(Mid(row8, 11, 5)), (120 + 90 + 84 + 15 + 75) / 100.0);
}

struct RefsWidthCase {
    char page;
    std::size_t width; // what the console's layout for the page reads
};

class RefsBlocks : public ::testing::TestWithParam<RefsWidthCase> {};

// Every page is read against default tables, so the expected values come from the same EcuTables
// the block was built from.
TEST_P(RefsBlocks, HoldSixteenFieldsOfThePagesWidthThatReadBackAsTheValues) {
    const EcuTables tables;
    const FunctionPage& page = *FindPage(GetParam().page);
    const std::string block = BuildRefsBlock(page.style, tables.Refs(page.letter));
    const std::size_t w = GetParam().width;
    // Sixteen fields with no separators. A 3-wide page gives 48 characters, a 5-wide one 80, and a
    // 6-wide one 96.
    ASSERT_EQ(block.size(), 16 * w);
    // Millis5 pages carry hundredths, so a stored 250 must read back as 2.50. All other pages read
    // the stored number as it is.
    const double scale = page.style == FieldStyle::Millis5 ? 100.0 : 1.0;
    for (std::size_t i = 1; i <= 16; ++i) {
        // Field i starts at 1 + w * (i - 1). With w = 6, field 3 starts at 13.
        const std::string field = Mid(block, 1 + w * (i - 1), w);
        EXPECT_DOUBLE_EQ(NumericValue(field), tables.Refs(page.letter)[i - 1] / scale)
            << "field " << i << " \"" << field << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, RefsBlocks,
    ::testing::Values(RefsWidthCase{'i', 3}, RefsWidthCase{'g', 3}, RefsWidthCase{'m', 3},
                      RefsWidthCase{'w', 3}, RefsWidthCase{'a', 3}, RefsWidthCase{'W', 3},
                      RefsWidthCase{'C', 3}, RefsWidthCase{'A', 3}, RefsWidthCase{'R', 3},
                      RefsWidthCase{'r', 3}, RefsWidthCase{'J', 5}, RefsWidthCase{'U', 5},
                      RefsWidthCase{'B', 5}, RefsWidthCase{'S', 6}, RefsWidthCase{'P', 6},
                      RefsWidthCase{'O', 6}, RefsWidthCase{'X', 6}, RefsWidthCase{'I', 6}),
    [](const auto& info) {
        // Pages i and I, w and W, a and A, and r and R are all listed. The suffix keeps their test
        // names apart by more than letter case.
        const char c = info.param.page;
        return std::string(1, c) + (c >= 'a' ? "_lower" : "_upper");
    });

TEST(FuelTableBlock, ShowsTheMapRowInTheDecimalFormOfItsFields) {
    // Default tables, changed only in row 4: one cell set and the next one cleared.
    EcuTables tables;
    tables.Set({'t', 4, 10}, 1234);
    tables.Clear({'t', 4, 11});
    const std::string block = BuildMapRowBlock(tables, 4);
    // A map row block is one row of the dump: 16 cells of 5 characters.
    ASSERT_EQ(block.size(), 80u);
    // The console drops the first character and puts a point after the next two.
    const auto shown = [&](std::size_t i) {
        const std::string f = Mid(block, 1 + 5 * (i - 1), 5);
        return Mid(f, 2, 2) + "." + Mid(f, 4, 2);
    };
    EXPECT_EQ(shown(10), "12.34");
    // A cleared cell carries dashes where the digits would be, so the console shows "--.--".
    EXPECT_EQ(shown(11), "--.--");
    // Position 51 = 1 + 5 * 10 is the first character of field 11, the "=" that marks the cleared
    // cell.
    EXPECT_EQ(Mid(block, 51, 1), "=");
    // Values below 10 keep a leading zero, so each cell always has two digits before the point.
    EXPECT_EQ(shown(1), "01.56"); // 1.20 + 3 rows of 0.12
    // Row 4 of the full dump starts at 3 * 80 + 1 = 241. The row block must be exactly that slice.
    EXPECT_EQ(block, Mid(BuildMapDump(tables), 3 * 80 + 1, 80));
}

TEST(EcuLogRecord, HasTheFieldsAtTheirPositions) {
    const EcuLogRecord record{2500, -5, 12, 7, 85, 30, 12.5, 13.5, 63, 64 | 2, 64 | 8, 64 | 1};
    // The status characters carry their bytes as character codes: "B" is 66 = 64|2, "H" is 72 =
    // 64|8, and "A" is 65 = 64|1. The load -5 is "-05" at positions 9-11, where the next test
    // reads it.
    EXPECT_EQ(BuildEcuLogRecord(record), "#2800000-05 1207 85 3012.5D83F00BHA'");
}

TEST(EcuLogBlock, RecordsOfTheModelsLogReadBackByTheirPositions) {
    EcuModel model; // holds a log by default
    const std::vector<EcuLogRecord>& log = model.Log();
    // 300 is the model's default log length. The settings in other tests change it.
    ASSERT_EQ(log.size(), 300u);
    const std::string block = BuildEcuLogBlock(log);
    // None of the bytes 1 to 4 may appear anywhere in the block, heading included.
    EXPECT_EQ(block.find_first_of("\x01\x02\x03\x04"), std::string::npos);
    // find returns 0 only when "#" is the first character. Greater than 0 means something precedes
    // the first record.
    EXPECT_GT(block.find('#'), 0u) << "a heading comes before the first record";

    std::size_t at = block.find('#');
    for (const EcuLogRecord& r : log) {
        ASSERT_NE(at, std::string::npos);
        const std::size_t end = block.find('\'', at);
        // The 35 characters run from "#" up to, but not including, the closing "'". The record
        // test above shows them in full.
        ASSERT_EQ(end - at, 35u) << "one record from \"#\" to \"'\"";
        const std::string line = block.substr(at, end - at);
        // A second "#" inside the span would mean two records ran together without a closing "'".
        EXPECT_EQ(line.find('#', 1), std::string::npos);
        // The rpm travels as two coded characters read back through DecodeRpmByte, so it is only
        // checked to within 40.
        EXPECT_NEAR(NumericValue(DecodeRpmByte(Mid(line, 2, 2))), r.rpm, 40);
        EXPECT_EQ(IntegerValue(Mid(line, 9, 3)), r.load);
        EXPECT_EQ(IntegerValue(Mid(line, 12, 3)), r.timing);
        EXPECT_EQ(IntegerValue(Mid(line, 15, 2)), r.tps);
        EXPECT_EQ(IntegerValue(Mid(line, 17, 3)), r.water);
        EXPECT_EQ(IntegerValue(Mid(line, 20, 3)), r.air);
        EXPECT_NEAR(NumericValue(Mid(line, 23, 4)), r.afr, 0.051);
        EXPECT_NEAR(NumericValue(DecodeNibbleDecimal(Mid(line, 27, 2))), r.battery, 0.04);
        EXPECT_NEAR(NumericValue(DecodeScaledByte(Mid(line, 29, 2))), r.injectorByte / 21.0, 0.006);
        EXPECT_EQ(CharCodeAt(line, 33), r.statusA);
        EXPECT_EQ(CharCodeAt(line, 34), r.statusB);
        EXPECT_EQ(CharCodeAt(line, 35), r.faults);
        // Stops at the first bad record, so one layout fault does not report the same failure for
        // all 300 records.
        if (HasFailure()) {
            return;
        }
        // The next search starts at this record's closing "'", so each record is read once and in
        // order.
        at = block.find('#', end);
    }
    // After the last log entry there must be no further "#": one record per entry, and no extras.
    EXPECT_EQ(at, std::string::npos);
}

TEST(EcuLogBlock, TheLoggedDriveStartsColdAndCoversIdleToHighRpm) {
    EcuModel model;
    const auto& log = model.Log();
    const auto [low, high] = std::minmax_element(
        log.begin(), log.end(), [](const auto& a, const auto& b) { return a.rpm < b.rpm; });
    // Over the whole default log, rpm must dip below 1000 and reach above 6000.
    EXPECT_LT(low->rpm, 1000);
    EXPECT_GT(high->rpm, 6000);
    EXPECT_LT(log.front().water, 30);
    // The water temperature starts below 30 and ends more than 40 above where it started.
    EXPECT_GT(log.back().water, log.front().water + 40);
}

} // namespace
} // namespace kv::sim
