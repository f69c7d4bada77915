// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text_file.h"
#include "csv_reader.h"
#include "formats/log_text.h"
#include "link/console_state.h"
#include "logging/log_csv.h"
#include "logging/log_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace kv {
namespace {

using testing::ReadCsv;
using testing::TempFolder;

// Every expected CSV text starts with the library's header constant and a CR LF; every row in
// these expectations ends with CR LF.
const std::string kHeaderRow = std::string(kLogCsvHeader) + "\r\n";
// Matches the sixteen names the header test lists: the record number, then one cell per value,
// with load and injector each split into a number and a unit cell. Every data row, even one from
// damaged input, must have this count.
constexpr std::size_t kColumnCount = 16;

// The live value texts of one moment, as the decoder leaves them.
struct Moment {
    // Each field holds the texts as formatted for display, with leading spaces, zero padding and
    // units still attached. The CSV conversion has to trim and split them.
    std::string rpm, load, tps, timing, injector, water, air, battery, afr, status, errors;
};

// status goes into StatusWord and errors into SensorFaultText. BuildLogRecord then formats the
// record from exactly these texts.
void SetLive(ConsoleState& state, const Moment& m) {
    LiveValues& live = state.live;
    live.RpmText = m.rpm;
    live.LoadText = m.load;
    live.TpsText = m.tps;
    live.TimingText = m.timing;
    live.InjectorText = m.injector;
    live.WaterTempText = m.water;
    live.AirTempText = m.air;
    live.BatteryText = m.battery;
    live.AfrText = m.afr;
    live.StatusWord = m.status;
    live.SensorFaultText = m.errors;
}

// Records as the logger window writes them for a run of moments, numbered from `first`.
std::string LoggerRecords(const std::vector<Moment>& moments, int first) {
    // One state is reused for the whole run; SetLive overwrites every field it sets on each pass.
    ConsoleState state;
    std::string text;
    for (const Moment& m : moments) {
        SetLive(state, m);
        // The record number counts up from `first`. The moment's AFR text goes in unchanged as the
        // record's AFR field, unlike the quick log's formatted one.
        text += BuildLogRecord(state, first++, state.live.AfrText);
    }
    return text;
}

// In the first test " 08psi" becomes the cells 8 and psi, and "2.38mS" becomes 2.38 and mS.
const Moment kBoost{"2500", " 08psi", "35",   "18", "2.38mS", " 85",
                    " 32",  "13.75",  "14.7", ".",  "."};
// What the texts hold after a link reset and before the next frame, with the earlier
// injector, status and fault texts.
const Moment kAfterReset{" 0000", " 00",   "00",    "00",       "0.00sT", " 00",
                         " 00",   "00.00", "00.00", "TIM_LOCK", "TPS"};
// Exercises signs and padding: "0950" gives 950, "-10 Hg" gives -10 and Hg, "12.50" gives 12.5,
// "09.9" gives 9.9, and " Saving" loses its space.
const Moment kVacuum{"0950", "-10 Hg", "05",   "-5",      "12.14mS", " -2",
                     " 21",  "12.50",  "09.9", " Saving", "RPM"};

TEST(LogCsv, RecordedLogFileGivesNumbersWithTheirUnitsInColumnsOfTheirOwn) {
    TempFolder folder;
    // The header lines built here give no CSV row; only the three records do.
    const std::string log = BuildLogHeader(LogRecorder::LoggerWindow, {2009, 6, 16, 14, 5, 9}) +
                            LoggerRecords({kBoost, kAfterReset, kVacuum}, 1);
    // Going through the saved file means the conversion sees the bytes as WriteLogFile left them,
    // including the CR LF it appends.
    WriteLogFile(folder / "run.KVL", log);

    const LogCsv csv = LogTextToCsv(ReadTextFileBytes(folder / "run.KVL"));

    // Row 2 shows zero padding reduced: " 0000", "00" and "00.00" all give 0, while "0.00sT" keeps
    // sT in its unit cell. The two Aux cells come out empty in every row, while a "." status or
    // error text stays ".".
    EXPECT_EQ(csv.text, kHeaderRow + "1,2500,8,psi,35,18,2.38,mS,85,32,13.75,14.7,,,.,.\r\n"
                                     "2,0,0,,0,0,0,sT,0,0,0,0,,,TIM_LOCK,TPS\r\n"
                                     "3,950,-10,Hg,5,-5,12.14,mS,-2,21,12.5,9.9,,,Saving,RPM\r\n");
    // records counts data rows and skipped counts left-out lines; neither includes the header row.
    EXPECT_EQ(csv.records, 3u);
    EXPECT_EQ(csv.skipped, 0u);
}

TEST(LogCsv, HeaderRowIsUtf8WithTheDegreeSign) {
    // Empty input still gives the header row, which is how this test reads the column names
    // without any record.
    const auto rows = ReadCsv(LogTextToCsv("").text);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    // Adjacent literals such as "Water \xC2\xB0" "C" join into one cell name. They are split so
    // the hex escape does not take C as another hex digit.
    const std::vector<std::string> expected = {"Record",
                                               "RPM",
                                               "Load",
                                               "Load unit",
                                               "TPS %",
                                               "Timing \xC2\xB0",
                                               "Injector ms",
                                               "Injector unit",
                                               "Water \xC2\xB0"
                                               "C",
                                               "Air \xC2\xB0"
                                               "C",
                                               "Battery V",
                                               "AFR",
                                               "Aux 1",
                                               "Aux 2",
                                               "Status",
                                               "Errors"};
    // ReadCsv parses the text first, so this compares cell values rather than quoting. The degree
    // sign must be the two-byte UTF-8 form, while the log records hold the single byte B0.
    EXPECT_EQ(rows->front(), expected);
}

TEST(LogCsv, MergedLogKeepsOnlyTheRecordsInTheirOrder) {
    // Two recordings in one logger text, a quick log loaded after them, then a statistics block
    // and a note put in front, as the logger window does.
    std::string log = BuildLogHeader(LogRecorder::LoggerWindow, {2009, 6, 16, 14, 5, 9}) +
                      LoggerRecords({kBoost, kVacuum}, 1) +
                      BuildLogHeader(LogRecorder::LoggerWindow, {2009, 6, 16, 14, 9, 0}) +
                      LoggerRecords({kAfterReset}, 3) +
                      BuildLogHeader(LogRecorder::QuickLog, {2009, 6, 16, 15, 0, 0});
    ConsoleState state;
    SetLive(state, kBoost);
    // Built by hand with record number 1, so the merged text holds two records numbered 1, and the
    // CSV keeps both.
    log += BuildLogRecord(state, 1, "14.7");
    // The statistics lines hold tabs and numbers, and the note holds a "#" but no "'". Neither may
    // become a row, which is why skipped stays 0 here, unlike the next test.
    ASSERT_TRUE(InsertStatisticsBlock(log, "DataLOG STATISTICS - \t02:05:09 pm\r\n"
                                           "RPM\tMax 2500\t\tMin 950\t\tAvg 1725\r\n"));
    ASSERT_TRUE(InsertNoteBlock(log, "second pull, boost creep at 4000, see #2"));

    const LogCsv csv = LogTextToCsv(LogFileBytes(log));
    const auto rows = ReadCsv(csv.text);

    ASSERT_TRUE(rows);
    // Header plus four records: 1 and 2 from the first recording, 3 from the second (LoggerRecords
    // starts it at 3), and 1 from the quick log. They stay in file order, with no renumbering.
    ASSERT_EQ(rows->size(), 5u);
    std::vector<std::string> numbers;
    for (std::size_t i = 1; i < rows->size(); ++i) {
        EXPECT_EQ((*rows)[i].size(), kColumnCount);
        numbers.push_back((*rows)[i][0] + "/" + (*rows)[i][1]);
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"1/2500", "2/950", "3/0", "1/2500"}));
    EXPECT_EQ(csv.skipped, 0u);
}

TEST(LogCsv, NoteWithARecordMarkAndAQuoteIsLeftOutAndCounted) {
    std::string log = BuildLogHeader(LogRecorder::LoggerWindow, {2009, 6, 16, 14, 5, 9}) +
                      LoggerRecords({kBoost}, 1);
    // The note holds a "#" and later a "'", so it is taken up as a record candidate. It is not a
    // record, so it is counted in skipped instead of giving a row.
    ASSERT_TRUE(InsertNoteBlock(log, "pull #2 at 'wot'"));
    const LogCsv csv = LogTextToCsv(log);
    EXPECT_EQ(csv.records, 1u);
    EXPECT_EQ(csv.skipped, 1u);
}

// One damaged input line and the exact CSV row it must give.
struct DamagedCase {
    const char* name;
    std::string line; // one record line with its "'" and CR LF
    std::string row;  // the CSV row, "" when the line is left out
};

TEST(LogCsv, DamagedRecordsAreLeftOutOrKeptAsTextNeverAFault) {
    // A line with twelve fields, or with no Tab, is left out and counted. A comma or quote in a
    // cell gets the cell quoted, with the inner quotes doubled. Texts starting with "-", "=" or
    // "@" get a leading apostrophe, so a spreadsheet does not read them as formulas. Byte 01
    // becomes "?", and B0 becomes its UTF-8 pair. "08xyz" stays whole with an empty unit cell, and
    // a non-numeric record number "x" is kept as text.
    const std::vector<DamagedCase> cases = {
        {"twelve fields", "# 7\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t'\r\n", ""},
        {"no Tab at all", "#01AB23'\r\n", ""},
        {"comma and quote in a field",
         "# 8\t25,0\t 08psi\t 35%\t18\xB0\t2.38mS\t 85\xB0"
         "c\t 32\xB0"
         "c\t13.75v\t14.7\t.\t.\tsay \"hi\"\t.\t'\r\n",
         "8,\"25,0\",8,psi,35,18,2.38,mS,85,32,13.75,14.7,,,\"say \"\"hi\"\"\",.\r\n"},
        {"unknown unit, noise and a formula",
         "# 9\t2500\t 08xyz\t 35%%\t18\xB0\t2.38mS\t\x01\xB0"
         "c\t 32\xB0"
         "c\t13.75v\t--.-\t.\t.\t=HYPERLINK(1)\t@SUM\t'\r\n",
         "9,2500,08xyz,,35%%,18,2.38,mS,?\xC2\xB0"
         "c,32,13.75,'--.-,,,'=HYPERLINK(1),'@SUM\r\n"},
        {"record number that is no number",
         "#x\t2500\t 08psi\t 35%\t18\xB0\t2.38mS\t 85\xB0"
         "c\t 32\xB0"
         "c\t13.75v\t14.7\t.\t.\t.\t.\t'\r\n",
         "x,2500,8,psi,35,18,2.38,mS,85,32,13.75,14.7,,,.,.\r\n"},
    };
    for (const DamagedCase& c : cases) {
        const LogCsv csv = LogTextToCsv(c.line);
        EXPECT_EQ(csv.text, kHeaderRow + c.row) << c.name;
        // skipped is 1 exactly when the case expects no row.
        EXPECT_EQ(csv.skipped, c.row.empty() ? 1u : 0u) << c.name;
        // Each output must also parse as CSV on its own, not only match the expected text.
        EXPECT_TRUE(ReadCsv(csv.text)) << c.name;
    }
}

TEST(LogCsv, DamagedFileGivesValidCsvWithSixteenCellsInEveryRow) {
    // A real log cut short, a record broken by a lost line end, and random bytes after it.
    std::string bytes =
        LogFileBytes(BuildLogHeader(LogRecorder::LoggerWindow, {2009, 6, 16, 14, 5, 9}) +
                     LoggerRecords({kBoost, kVacuum, kBoost, kVacuum}, 1));
    const std::string third = "# 3\t";
    // Removes the CR LF ending record 2, so record 2's "'" runs straight into "# 3". Both records
    // 2 and 3 are still expected as rows.
    bytes.erase(bytes.find(third) - 2, 2); // record 2 runs into record 3
    // A fixed seed gives the same noise on every run, since the standard fully specifies mt19937's
    // sequence.
    std::mt19937 random(16);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 200000; ++i) {
        // When the first draw is divisible by 3 (about one byte in three), the byte is the next of
        // the seven characters "#", Tab, "'", CR, LF, comma and quote, picked by i % 7. Otherwise
        // a second draw supplies a random byte. This floods the input with record marks and
        // CSV-special characters.
        bytes += static_cast<char>(byte(random) % 3 == 0 ? "#\t'\r\n,\""[i % 7] : byte(random));
    }
    // Cuts 17 bytes off the noise, so the input ends without a line end and possibly mid-record.
    bytes.resize(bytes.size() - 17);

    const LogCsv csv = LogTextToCsv(bytes);
    const auto rows = ReadCsv(csv.text);

    ASSERT_TRUE(rows) << "not valid CSV";
    // One row per counted record plus the header, so records agrees with what was written.
    ASSERT_EQ(rows->size(), csv.records + 1);
    for (const auto& row : *rows) {
        ASSERT_EQ(row.size(), kColumnCount);
    }
    EXPECT_EQ((*rows)[1][0], "1");
    EXPECT_EQ((*rows)[2][0], "2");
    EXPECT_EQ((*rows)[3][0], "3") << "the record after the lost line end is still found";
}

TEST(LogCsv, SaveWritesTheCsvAndKeepsTheOldFileWhenItCannotSave) {
    TempFolder folder;
    const std::string log = LoggerRecords({kBoost}, 1);
    // The file holds the CSV conversion of the log text, as the comparison with LogTextToCsv
    // shows.
    WriteLogCsvFile(folder / "run.csv", log);
    EXPECT_EQ(ReadTextFileBytes(folder / "run.csv"), LogTextToCsv(log).text);

    EXPECT_THROW(WriteLogCsvFile(folder / "missing" / "run.csv", log), FileError);
    // The failed save into a missing folder leaves the earlier run.csv as the only entry, with no
    // stray file.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"run.csv"});
}

} // namespace
} // namespace kv
