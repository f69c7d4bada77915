// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/log_scan.h"
#include "formats/log_text.h"
#include "link/console_state.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

// 2:05:09 in the afternoon of Tuesday, June 16, 2009.
constexpr DateTime kAfternoon{2009, 6, 16, 14, 5, 9};
// A morning time in a different year, so the header tests also cover am hours with a leading zero
// and a second weekday.
constexpr DateTime kMorning{2010, 1, 3, 9, 7, 3};

// One recorder and moment, paired with the exact header text BuildLogHeader must return for them.
struct HeaderCase {
    LogRecorder recorder;
    DateTime now;
    std::string expected;
};

// Each header is a CRLF, a tab, the recorder's title, a tab, the time in 12-hour form with a
// two-digit hour and am or pm, three spaces, the long date, two CRLFs, then the column line.
// QuickLog ends its columns at AFR, while the other two recorders add Aux 1, Aux 2, Status and
// Errors.
TEST(LogHeader, TitleDateAndColumnsByRecorder) {
    const std::vector<HeaderCase> cases = {
        {LogRecorder::LoggerWindow, kAfternoon,
         "\r\n\tKorvadyne DATA Logger\t02:05:09 pm   Tuesday, June 16, 2009\r\n\r\n"
         " LOG\tRPM\tLOAD\tT.P.S.\tTiming\tOutput\tWater\t Air\tBattery\tAFR\tAux 1\tAux 2\t"
         " Status\tErrors\r\n"},
        {LogRecorder::QuickLog, kAfternoon,
         "\r\n\tKorvadyne Quick DataLog\t02:05:09 pm   Tuesday, June 16, 2009\r\n\r\n"
         " LOG\tRPM\tLOAD\tT.P.S.\tTiming\tOutput\tWater\t Air\tBattery\tAFR\r\n"},
        {LogRecorder::EcuLog, kMorning,
         "\r\n\tKorvadyne E.C.U. DataLog\t09:07:03 am   Sunday, January 3, 2010\r\n\r\n"
         " LOG\tRPM\tLOAD\tT.P.S.\tTiming\tOutput\tWater\t Air\tBattery\tAFR\tAux 1\tAux 2\t"
         " Status\tErrors\r\n"},
    };
    for (const HeaderCase& c : cases) {
        EXPECT_EQ(BuildLogHeader(c.recorder, c.now), c.expected);
    }
}

// Live values of a frame at 2500 rpm and 8 psi.
ConsoleState CruiseState() {
    // Only text fields are filled because BuildLogRecord works from texts; the aux texts are left
    // unset and print as dots.
    ConsoleState state;
    LiveValues& live = state.live;
    live.RpmText = "2500";
    live.LoadText = " 08psi";
    live.TpsText = "35";
    live.TimingText = "18";
    live.InjectorText = "2.38mS";
    live.WaterTempText = " 85";
    live.AirTempText = " 32";
    live.BatteryText = "13.75";
    live.AfrText = "14.7";
    live.StatusWord = ".";
    live.SensorFaultText = ".";
    return state;
}

TEST(LogRecord, CruiseRecordByteForByte) {
    // Every field follows a tab and gets its unit. TPS is padded to three characters with '%',
    // timing gets the 0xB0 byte, water and air get 0xB0 then 'c', and battery gets 'v'. The AFR
    // column takes the third argument, then come Aux 1, Aux 2, status and errors, a tab, a quote
    // and CRLF.
    const std::string expected = "# 12\t2500\t 08psi\t 35%\t18\xB0\t2.38mS\t 85\xB0"
                                 "c\t 32\xB0"
                                 "c\t13.75v\t14.7\t.\t.\t.\t.\t'\r\n";
    const std::string record = BuildLogRecord(CruiseState(), 12, "14.7");
    EXPECT_EQ(record, expected);
    // Fourteen tabs: one before each of the thirteen fields after the record number and one before
    // the closing quote.
    EXPECT_EQ(std::count(record.begin(), record.end(), '\t'), 14);
}

TEST(LogRecord, AfterLinkResetHoldsTheResetTexts) {
    ConsoleState state = CruiseState();
    state.live.StatusWord = "IDLE";
    state.live.SensorFaultText = "TPS";
    // ResetLinkState puts zero texts into the numeric fields, so rpm reads ' 0000' and load reads
    // a unitless ' 00'.
    ResetLinkState(state);

    // Injector, status and fault texts are not reset: they keep the last frame's texts.
    const std::string common = "\t 0000\t 00\t 00%\t00\xB0\t2.38mS\t 00\xB0"
                               "c\t 00\xB0"
                               "c\t00.00v\t";
    // The AFR column shows whatever text is passed: here the reset AfrText gives '00.00', and the
    // next check passes '00.0'.
    EXPECT_EQ(BuildLogRecord(state, 1, state.live.AfrText),
              "# 1" + common + "00.00\t.\t.\tIDLE\tTPS\t'\r\n");
    EXPECT_EQ(BuildLogRecord(state, 7, "00.0"), "# 7" + common + "00.0\t.\t.\tIDLE\tTPS\t'\r\n");
}

TEST(LogRecord, StructureCharactersInFieldTextsKeepTheRecordWellFormed) {
    // Each text holds characters the record format itself uses: tab, quote, hash, or CR LF.
    const std::vector<std::string> noisy = {"2\t00", "0'8", "#5", "a\r\nb"};
    for (const std::string& text : noisy) {
        SCOPED_TRACE(text);
        ConsoleState state = CruiseState();
        state.live.LoadText = text;
        state.live.StatusWord = text;
        // The noisy text fills the load, status and AFR columns at once.
        const std::string log = BuildLogRecord(state, 3, text);

        // A found record has a nonzero position (1 for one at the very start), and its line runs
        // from the hash up to, but not including, the closing quote and CRLF.
        const LogRecordMatch first = NextLogRecord(log, 0);
        ASSERT_EQ(first.position, 1u);
        EXPECT_EQ(first.line + "'\r\n", log);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\t'), 14);
        // LogRecordField returns a field with its leading tab; the rpm and errors fields stay at
        // their usual indexes because no tab leaked in.
        EXPECT_EQ(LogRecordField(first.line, kLogFieldRpm), "\t2500");
        EXPECT_EQ(LogRecordField(first.line, kLogFieldErrors), "\t.");
        // Every tab, CR, LF, quote and hash in a field text is expected to appear as '?' in the
        // record.
        std::string cleaned = text;
        std::replace_if(
            cleaned.begin(), cleaned.end(),
            [](char c) { return std::string_view("\t\r\n'#").find(c) != std::string_view::npos; },
            '?');
        EXPECT_EQ(LogRecordField(first.line, kLogFieldLoad), "\t" + cleaned);
        // Searching on from the found position returns 0, the not-found value, so the text holds
        // exactly one record.
        EXPECT_EQ(NextLogRecord(log, first.position).position, 0u);
    }
}

TEST(LogRecord, AuxFieldsComeFromTheConsoleState) {
    ConsoleState state = CruiseState();
    // Aux 1 comes from the console state's LogAux1Text rather than from the live values; Aux 2
    // stays unset and prints a dot.
    state.LogAux1Text = "1.5";
    const std::string record = BuildLogRecord(state, 2, "14.7");
    EXPECT_EQ(LogRecordField(record, kLogFieldAux1), "\t1.5");
    EXPECT_EQ(LogRecordField(record, kLogFieldAux2), "\t.");
}

TEST(LogBlocks, NotesAndStatisticsGoToTheVeryStart) {
    const std::string log = BuildLogHeader(LogRecorder::LoggerWindow, kAfternoon) +
                            BuildLogRecord(CruiseState(), 1, "14.7");
    const std::string statistics = "DataLOG STATISTICS - \t02:05:09 pm   Tuesday, June 16, 2009\r\n"
                                   "RPM\tMax 2500\t\tMin 2500\t\tAvg 2500\r\n";

    std::string text = log;
    // The statistics block plus one CRLF is put before the header, at offset 0.
    EXPECT_TRUE(InsertStatisticsBlock(text, statistics));
    EXPECT_EQ(text, statistics + "\r\n" + log);
    // The note block goes ahead of the statistics, as 'NOTES: ', the text and two CRLFs.
    EXPECT_TRUE(InsertNoteBlock(text, "Dyno run 3, new plugs"));
    EXPECT_EQ(text, "NOTES: Dyno run 3, new plugs\r\n\r\n" + statistics + "\r\n" + log);
}

TEST(LogBlocks, NothingIsInsertedIntoAnEmptyLogOrForAnEmptyNote) {
    std::string empty;
    // Both inserters return false on an empty log and leave it empty; an empty note is refused
    // even on a non-empty log.
    EXPECT_FALSE(InsertNoteBlock(empty, "note"));
    EXPECT_FALSE(InsertStatisticsBlock(empty, "DataLOG STATISTICS - \r\n"));
    EXPECT_EQ(empty, "");

    std::string log = "\r\n\tKorvadyne DATA Logger\r\n";
    EXPECT_FALSE(InsertNoteBlock(log, ""));
    EXPECT_EQ(log, "\r\n\tKorvadyne DATA Logger\r\n");
}

TEST(LogBlocks, ScanningALogWithAllBlocksYieldsOnlyTheRecords) {
    ConsoleState state = CruiseState();
    std::string text = BuildLogHeader(LogRecorder::LoggerWindow, kMorning);
    for (int n = 1; n <= 3; ++n) {
        text += BuildLogRecord(state, n, state.live.AfrText);
    }
    text += BuildLogHeader(LogRecorder::LoggerWindow, kAfternoon);
    for (int n = 4; n <= 5; ++n) {
        text += BuildLogRecord(state, n, state.live.AfrText);
    }
    // The statistics lines hold tabs and percent signs, but neither they nor the note hold a hash.
    InsertStatisticsBlock(text, "DataLOG STATISTICS - \t09:07:03 am   Sunday, January 3, 2010\r\n"
                                "RPM\tMax 2500\t\tMin 2500\t\tAvg 2500\r\n"
                                "TPS \tMax 35%\t\tMin 35%\t\tAvg 35%\r\n");
    InsertNoteBlock(text, "Boost leak fixed before run 2");

    std::vector<std::string> numbers;
    // The scan stops when it returns position 0, and it must pass over the second header between
    // records 3 and 4.
    for (LogRecordMatch r = NextLogRecord(text, 0); r.position != 0;
         r = NextLogRecord(text, r.position)) {
        EXPECT_TRUE(IsCompleteLogRecord(r.line)) << r.line;
        // The record number is the text before the first tab, such as '# 4'.
        numbers.push_back(r.line.substr(0, r.line.find('\t')));
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"# 1", "# 2", "# 3", "# 4", "# 5"}));
}

TEST(LogBlocks, AHashInANoteWithoutAQuoteOnItsLineIsNoRecord) {
    std::string text =
        BuildLogHeader(LogRecorder::QuickLog, kMorning) + BuildLogRecord(CruiseState(), 1, "14.7");
    // The note line contains '#4' but no quote, so the scanner must skip it and reach the first
    // real record.
    InsertNoteBlock(text, "cylinder #4 runs lean");
    const LogRecordMatch first = NextLogRecord(text, 0);
    EXPECT_EQ(first.line.substr(0, 4), "# 1\t");
    EXPECT_EQ(NextLogRecord(text, first.position).position, 0u);
}

} // namespace
} // namespace kv
