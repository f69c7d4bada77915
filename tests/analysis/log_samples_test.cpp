// SPDX-License-Identifier: GPL-3.0-or-later
// A log read for the analysis: the records the one scanner finds, the damaged ones skipped and
// counted, the values each gives, and where the records land on the axes.

#include "analysis/log_samples.h"
#include "analysis_fixtures.h"
#include "core/text.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Reads logger text into analysis points and checks the counts. ParseAfrLog scans the whole log
// for lines that begin a record and counts each one in records. It counts those that are not a
// whole record in damaged and turns the rest into LogPoint values. BinLog then places the points
// on the axes as AfrSample cells, and LogLoadValue reads a single load field with its unit.
// Records come from the fixtures' Record, and damage is made by editing one record's text.
TEST(LogSamples, LoadFieldsReadWithTheirUnits) {
    struct Case {
        const char* field;
        std::optional<double> load;
    };
    // Hg is read as vacuum and made negative whether or not the field carries a minus, and a bare
    // number without a unit is taken as is. An empty field, an unknown unit, a unit without a
    // number or a stray character before the number give no value.
    const Case cases[] = {
        {"\t 08psi", 8},
        {"\t-10 Hg", -10},
        {"\t 10 Hg", -10},
        {"\t000 Hg", 0},
        {"\t 00", 0},
        {"\t12.5psi", 12.5},
        {"\t", std::nullopt},
        {"\t08bar", std::nullopt},
        {"\tpsi", std::nullopt},
        {"\t?8psi", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LogLoadValue(c.field), c.load) << c.field;
    }
}

TEST(LogSamples, DamagedRecordsAreSkippedAndCounted) {
    RecordValues good;
    RecordValues decel;
    decel.rpm = "3000";
    decel.load = "-24 Hg";
    decel.tps = " 00%";
    decel.afr = "18.9";
    decel.status = "DECEL";
    RecordValues noisyAfr;
    noisyAfr.afr = "1?.7";
    RecordValues badRpm;
    badRpm.rpm = "25?0";
    RecordValues badLoad;
    badLoad.load = " 08bar";

    std::string cut = Record(4, good);
    cut.erase(cut.find("13.75v")); // cut off after the battery: too few fields
    // The cut record is erased from the battery field to the end and given its end mark back, so
    // the line is closed properly yet has too few fields.
    cut += "'\r\n";

    const std::string log = BuildLogHeader(LogRecorder::LoggerWindow, {2024, 5, 17, 9, 0, 0}) +
                            "NOTES: boost #2 tried\r\n\r\n" + Record(1, good) + Record(2, decel) +
                            Record(3, noisyAfr) + cut + Record(5, badRpm) + Record(6, badLoad) +
                            "# 7\t2500\t no end mark\r\n" + Record(8, good);

    const ParsedLog parsed = ParseAfrLog(log);
    // The note's "#2 tried" begins no line: no record. The line without its end mark begins
    // one and is damaged.
    EXPECT_EQ(parsed.records, 8u);
    EXPECT_EQ(parsed.damaged, 4u)
        << "the cut record, the bad RPM, the bad load unit, the record without its end mark";
    // Only records 1, 2, 3 and 8 remain: the decel record and the one with the noisy AFR are whole
    // records and still give points.
    ASSERT_EQ(parsed.points.size(), 4u);

    const LogPoint& first = parsed.points[0];
    EXPECT_FLOAT_EQ(first.rpm, 2500);
    EXPECT_FLOAT_EQ(first.load, 8);
    EXPECT_FLOAT_EQ(first.tps, 35);
    EXPECT_EQ(first.water, 85);
    EXPECT_FLOAT_EQ(first.afr, 14.7f);
    EXPECT_TRUE(first.afrWhole);
    EXPECT_EQ(first.status, 0);

    const LogPoint& second = parsed.points[1];
    EXPECT_FLOAT_EQ(second.load, -24);
    EXPECT_EQ(second.status, kStatusDecel);

    // A noisy AFR text does not damage the record: the point keeps the leading number and afrWhole
    // is false.
    const LogPoint& third = parsed.points[2];
    EXPECT_FLOAT_EQ(third.afr, 1.0f) << "the number the noisy text starts with";
    EXPECT_FALSE(third.afrWhole);
}

TEST(LogSamples, EveryLineThatBeginsARecordAndIsNoWholeOneCountsAsDamaged) {
    struct Case {
        const char* name;
        std::string (*spoil)(std::string record);
    };
    const Case cases[] = {
        {"no closing mark", [](std::string r) { return r.erase(r.find('\''), 1); }},
        {"cut after the battery",
         [](std::string r) { return r.erase(r.find("13.75v")) + "'\r\n"; }},
        {"a bad RPM", [](std::string r) { return r.replace(r.find("2500"), 4, "25?0"); }},
        {"a line far too long",
         [](std::string r) { return r.insert(r.find("14.7"), std::string(300, ' ')); }},
        {"nothing but the mark", [](std::string) { return std::string("#\r\n"); }},
    };
    for (const Case& c : cases) {
        std::string log;
        for (int n = 1; n <= 10; ++n) {
            const std::string record = Record(n, RecordValues{});
            // Only record 5 is spoiled, so one bad line must cost exactly one point and neither
            // swallow nor split its neighbours: 10 records, 1 damaged, 9 points.
            log += n == 5 ? c.spoil(record) : record;
        }
        const ParsedLog parsed = ParseAfrLog(log);
        EXPECT_EQ(parsed.records, 10u) << c.name;
        EXPECT_EQ(parsed.damaged, 1u) << c.name;
        EXPECT_EQ(parsed.points.size(), 9u) << c.name;
    }

    // 500 records, two without their closing mark and three cut short.
    std::string log;
    // Damage near the start, in the middle and on the very last line checks that the scanner
    // recovers each time and that a cut final record is still counted.
    for (int n = 1; n <= 500; ++n) {
        std::string record = Record(n, RecordValues{});
        if (n == 100 || n == 300) {
            record.erase(record.find('\''), 1);
        } else if (n == 7 || n == 250 || n == 500) {
            record = record.erase(record.find("13.75v")) + "'\r\n";
        }
        log += record;
    }
    const ParsedLog parsed = ParseAfrLog(log);
    EXPECT_EQ(parsed.records, 500u);
    EXPECT_EQ(parsed.damaged, 5u);
}

TEST(LogSamples, OnlyTheEcusLogCarriesItsStatusWords) {
    RecordValues plain;
    plain.status = "RPMcrs";
    // ecuStatus is set only by an ECU status word such as DECEL somewhere in the log or by an ECU
    // log header; the console's own word RPMcrs sets nothing.
    EXPECT_FALSE(ParseAfrLog(Record(1, plain)).ecuStatus) << "the console's status word";
    RecordValues decel = plain;
    decel.status = "DECEL";
    EXPECT_TRUE(ParseAfrLog(Record(1, plain) + Record(2, decel)).ecuStatus);
    const std::string ecuTitle =
        BuildLogHeader(LogRecorder::EcuLog, {2024, 5, 17, 9, 0, 0}) + Record(1, plain);
    EXPECT_TRUE(ParseAfrLog(ecuTitle).ecuStatus) << "an ECU log with nothing special in it";
    const std::string loggerTitle =
        BuildLogHeader(LogRecorder::LoggerWindow, {2024, 5, 17, 9, 0, 0}) + Record(1, plain);
    EXPECT_FALSE(ParseAfrLog(loggerTitle).ecuStatus);
}

TEST(LogSamples, RecordsLandInTheNearestCellAndSettleAfterEachChange) {
    // StatusE 0, 9000 rpm range, 20 psi set.
    const AnalysisAxes axes = LoadedAxes(0);
    RecordValues idle;
    idle.rpm = "0950";
    idle.load = "-20 Hg";
    RecordValues pull;
    pull.rpm = "5800";
    pull.load = " 09psi";
    std::string log;
    int n = 0;
    for (int i = 0; i < 5; ++i) {
        log += Record(++n, idle);
    }
    for (int i = 0; i < 2; ++i) {
        log += Record(++n, pull);
    }
    log += Record(++n, idle);

    const std::vector<AfrSample> samples = BinLog(ParseAfrLog(log), axes);
    ASSERT_EQ(samples.size(), 8u);
    EXPECT_EQ(samples[0].row, 2) << "950 rpm is nearest the 1000 site";
    EXPECT_EQ(samples[0].column, 3) << "20 Hg";
    EXPECT_EQ(samples[5].row, 12) << "5800 rpm is nearest 6000";
    EXPECT_EQ(samples[5].column, 11) << "9 psi lies halfway between 8 and 10 psi: the first";
    // framesInCell counts the records just before this one that lay in the same cell without a
    // break. Five idle records give 0 to 4, and the first pull record starts again at 0. The idle
    // record after the pull is back at 0.
    const std::vector<int> settled = {0, 1, 2, 3, 4, 0, 1, 0};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(samples[i].framesInCell, settled[i]) << "record " << i + 1;
    }
}

TEST(LogSamples, ALogOfNothingButNoiseGivesNoPointsAndNeverHangs) {
    std::string noise(100000, '#');
    noise[5000] = '\'';
    noise += "\t\t\t'";
    const ParsedLog parsed = ParseAfrLog(noise);
    EXPECT_TRUE(parsed.points.empty());
    // Whatever the scanner takes for a record start in the noise is damaged, so no points come out
    // and every counted record is a damaged one.
    EXPECT_EQ(parsed.records, parsed.damaged);
}

} // namespace
} // namespace kv::test
