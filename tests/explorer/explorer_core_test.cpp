// SPDX-License-Identifier: GPL-3.0-or-later
// The log explorer's pure part: samples from logs with damaged records, the filters shared with
// the AFR analysis and the range conditions, stretches, the histogram and the CSV.

#include "comma_decimal_locale.h"
#include "explorer/explorer_csv.h"
#include "explorer/explorer_drives.h"
#include "explorer/explorer_filter.h"
#include "explorer/explorer_samples.h"
#include "explorer/explorer_stats.h"
#include "explorer_fixtures.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::ExplorerAxes;
using test::ExplorerRecord;
using test::LoggerLog;
using test::LoggerRecord;
using test::WaterRecord;

// Shorthand for one value in the source's column table, so each expectation below names only the
// field and the sample's index.
float At(const ExplorerSource& s, SampleField f, std::size_t i) {
    return s.samples.Value(f, i);
}

TEST(ExplorerSamples, EveryFieldOfARecordBecomesAValue) {
    ExplorerRecord r;
    r.rpm = "3150";
    // The texts carry the padding, leading zeros and unit suffixes a logger record has; each value
    // below is the number alone, e.g. " 07%" gives 7 and "-12 Hg" gives -12.
    r.load = "-12 Hg";
    r.tps = " 07%";
    r.timing = "24\xB0";
    r.output = "3.12mS";
    r.water = " 92\xB0"
              "c";
    r.air = " 41\xB0"
            "c";
    r.battery = "13.8v";
    r.afr = "12.6";
    r.status = "DECEL";
    r.faults = "TPS";
    const ExplorerSource s =
        SourceFromLogText(SourceKind::LogFile, "a.KVL", LoggerLog({LoggerRecord(1, r)}));
    ASSERT_EQ(s.samples.size(), 1u);
    EXPECT_FLOAT_EQ(At(s, SampleField::Rpm, 0), 3150);
    EXPECT_FLOAT_EQ(At(s, SampleField::Load, 0), -12);
    EXPECT_FLOAT_EQ(At(s, SampleField::Tps, 0), 7);
    EXPECT_FLOAT_EQ(At(s, SampleField::Timing, 0), 24);
    EXPECT_FLOAT_EQ(At(s, SampleField::Output, 0), 3.12f);
    EXPECT_FLOAT_EQ(At(s, SampleField::Water, 0), 92);
    EXPECT_FLOAT_EQ(At(s, SampleField::Air, 0), 41);
    EXPECT_FLOAT_EQ(At(s, SampleField::Battery, 0), 13.8f);
    EXPECT_FLOAT_EQ(At(s, SampleField::Afr, 0), 12.6f);
    // Record comes from the number given to LoggerRecord; Time stays NaN for a log source, while
    // the drive frames below do give one.
    EXPECT_FLOAT_EQ(At(s, SampleField::Record, 0), 1);
    EXPECT_TRUE(std::isnan(At(s, SampleField::Time, 0)));
    EXPECT_EQ(s.samples.status[0], kStatusDecel);
    EXPECT_EQ(s.samples.FaultText(0), "TPS");
    EXPECT_TRUE(s.ecuStatus); // "DECEL" is a word only the ECU's log writes
}

// Damaged records are skipped and counted; Record is the record's place among those the
// scanner finds (a "#" line without its "'" is none), so it is the logger chart's sample
// number.
TEST(ExplorerSamples, DamagedRecordsAreSkippedAndCountedPerSource) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t records;
        std::size_t damaged;
        std::vector<float> places;
    };
    ExplorerRecord noRpm;
    noRpm.rpm = "RPM?";
    ExplorerRecord noLoad;
    noLoad.load = " 08kPa";
    const std::string good1 = WaterRecord(1, 80);
    const std::string good3 = WaterRecord(3, 82);
    // Each case gives the text, the records found, the damaged ones, and the Record place of every
    // surviving sample; in "too few fields" and "RPM no number" places 1 and 3 survive, so a
    // damaged record still holds its place.
    const std::vector<Case> cases = {
        {"whole log", LoggerLog({good1, WaterRecord(2, 81), good3}), 3, 0, {1, 2, 3}},
        {"no closing quote",
         LoggerLog({good1, "# 2\t2500\t 08psi\t 35%\r\n", good3}),
         3,
         1,
         {1, 2}},
        {"too few fields", LoggerLog({good1, "# 2\t2500\t 08psi\t'\r\n", good3}), 3, 1, {1, 3}},
        {"RPM no number", LoggerLog({good1, LoggerRecord(2, noRpm), good3}), 3, 1, {1, 3}},
        {"load in no unit", LoggerLog({good1, LoggerRecord(2, noLoad), good3}), 3, 1, {1, 3}},
        {"cut off at the end", LoggerLog({good1, good3}) + "# 4\t2500\t 0", 3, 1, {1, 2}},
        {"empty", "", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExplorerSource s = SourceFromLogText(SourceKind::LogFile, c.name, c.text);
        EXPECT_EQ(s.records, c.records);
        EXPECT_EQ(s.damaged, c.damaged);
        EXPECT_EQ(s.samples.Column(SampleField::Record), c.places);
        // In every case, the empty log included, the samples are the records found minus the
        // damaged ones.
        EXPECT_EQ(s.samples.size(), c.records - c.damaged);
    }
}

TEST(ExplorerSamples, FieldsThatAreNoNumberHaveNoValue) {
    ExplorerRecord r;
    r.timing = "--";
    r.afr = "LEAN";
    const ExplorerSource s =
        SourceFromLogText(SourceKind::CurrentLog, "Current log", LoggerLog({LoggerRecord(1, r)}));
    ASSERT_EQ(s.samples.size(), 1u);
    // "--" and "LEAN" are no numbers, so those two fields are NaN while the record still counts as
    // a sample.
    EXPECT_TRUE(std::isnan(At(s, SampleField::Timing, 0)));
    EXPECT_TRUE(std::isnan(At(s, SampleField::Afr, 0)));
    // Without a status word only the ECU writes, ecuStatus stays false, so the status filters
    // would not apply to this source.
    EXPECT_FALSE(s.ecuStatus);
}

// A recorded drive: every frame a sample, its time from the stretch's start, the ECU's status
// bytes as flags, so the AFR analysis's status filters apply.
TEST(ExplorerSamples, EveryFrameOfADriveStretchIsASampleWithItsStatusBytes) {
    std::vector<DriveFrame> frames(3);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        DriveFrame& f = frames[i];
        // Frames are 125 ms apart from 10,000 ms; Time is seconds from the first frame, so frame 1
        // gives (10125 - 10000) / 1000 = 0.125.
        f.ms = 10000 + 125 * static_cast<std::int64_t>(i);
        f.rpm = static_cast<std::int16_t>(3000 + 100 * i);
        f.load = -12;
        f.tps = 20;
        f.timing = 24;
        f.water = 88;
        f.air = 30;
        f.battery = 13.9f;
        f.afr = 14.2f;
        f.afrWhole = true;
    }
    frames[1].statusA = 0xFF; // every bit the ECU's log names in byte A
    frames[1].statusB = 0xFF;
    frames[2].faults = 1;
    const ExplorerSource s = SourceFromDriveFrames("Drive", frames, "log text");
    ASSERT_EQ(s.samples.size(), 3u);
    EXPECT_TRUE(s.ecuStatus);
    EXPECT_EQ(s.records, 3u);
    EXPECT_EQ(s.text, "log text");
    // Record numbers the frames from 1, the way the logger's chart numbers records, and records
    // equals the number of frames.
    EXPECT_EQ(s.samples.Column(SampleField::Record), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(s.samples.Column(SampleField::Time), (std::vector<float>{0, 0.125f, 0.25f}));
    EXPECT_EQ(s.samples.Column(SampleField::Rpm), (std::vector<float>{3000, 3100, 3200}));
    EXPECT_FLOAT_EQ(At(s, SampleField::Load, 0), -12);
    // Nothing here sets an output on the frames, so Output has no value.
    EXPECT_TRUE(std::isnan(At(s, SampleField::Output, 0)));
    EXPECT_EQ(s.samples.status[0], 0);
    // Status holds the flags StatusFlagsOfBytes makes from both bytes; with every bit of byte A
    // set, the decel flag is among them.
    EXPECT_EQ(s.samples.status[1], StatusFlagsOfBytes(0xFF, 0xFF));
    EXPECT_NE(s.samples.status[1] & kStatusDecel, 0);
    EXPECT_EQ(s.samples.FaultText(0), "");
    EXPECT_NE(s.samples.FaultText(2), "");

    // With settling off, frame 2 is the one dropped, for its DECEL flag, and the count under Decel
    // says so; frame 3's fault does not drop it.
    ExplorerFilter filter;
    filter.afrFilters = true;
    filter.afr.Set(AfrFilter::CellSettled, false);
    FilterCounts counts;
    EXPECT_EQ(KeptSamples(s, filter, ExplorerAxes(), counts), (std::vector<std::uint8_t>{1, 0, 1}));
    EXPECT_EQ(counts.afr[static_cast<std::size_t>(AfrFilter::Decel)], 1u);
}

TEST(RangeConditions, ComparisonsAndNoValue) {
    struct Case {
        Comparison comparison;
        double value;
        bool holds;
    };
    // The sample's value is always 90 and the condition's value moves around it: Below 91 holds as
    // 90 < 91, Below 90 fails at equality, so each pair tests one side of a boundary.
    const std::vector<Case> cases = {
        {Comparison::Below, 91, true},     {Comparison::Below, 90, false},
        {Comparison::AtMost, 90, true},    {Comparison::AtMost, 89, false},
        {Comparison::Equal, 90, true},     {Comparison::Equal, 91, false},
        {Comparison::NotEqual, 90, false}, {Comparison::NotEqual, 91, true},
        {Comparison::AtLeast, 90, true},   {Comparison::AtLeast, 91, false},
        {Comparison::Above, 89, true},     {Comparison::Above, 90, false},
    };
    for (const Case& c : cases) {
        const RangeCondition condition{SampleField::Water, c.comparison, c.value};
        SCOPED_TRACE(ConditionText(condition));
        EXPECT_EQ(ConditionHolds(condition, 90), c.holds);
        // A NaN value meets no comparison, not even NotEqual.
        EXPECT_FALSE(ConditionHolds(condition, std::nan("")));
    }
    EXPECT_EQ(ConditionText({SampleField::Afr, Comparison::AtMost, 12.5}), "AFR <= 12.5");
}

TEST(RangeConditions, AnAfrAnalysisSampleHasItsFourFields) {
    AfrSample sample;
    sample.rpm = 3000;
    sample.tps = 30;
    sample.water = 85;
    sample.afr = 13.5f;
    EXPECT_EQ(AfrSampleValue(sample, SampleField::Rpm), 3000);
    EXPECT_EQ(AfrSampleValue(sample, SampleField::Water), 85);
    EXPECT_EQ(AfrSampleValue(sample, SampleField::Afr), 13.5);
    // A field an AfrSample does not carry, such as Timing, gives nullopt rather than a number.
    EXPECT_EQ(AfrSampleValue(sample, SampleField::Timing), std::nullopt);
}

// Five records: water 60 (cold), 92, 95 with DECEL, 97, 88; the ECU's words make the status
// filters apply.
ExplorerSource FilterLog() {
    std::vector<std::string> records;
    const int water[] = {60, 92, 95, 97, 88};
    for (int i = 0; i < 5; ++i) {
        ExplorerRecord r;
        r.water = " " + std::to_string(water[i]) + "\xB0" + "c";
        r.status = i == 2 ? "DECEL" : ".";
        // Record 5's AFR of 22.0 is the one the AFR band filter drops in the cases below.
        r.afr = i == 4 ? "22.0" : "14.1";
        records.push_back(LoggerRecord(i + 1, r));
    }
    // Starts from the text of a log with no records and appends the five.
    std::string text = LoggerLog({});
    for (const std::string& record : records) {
        text += record;
    }
    return SourceFromLogText(SourceKind::LogFile, "f.KVL", text);
}

// Built in a function: GCC 12 warns falsely at a vector in a nested brace list.
ExplorerFilter Filter(bool afrFilters, const AfrFilterSettings& settings,
                      std::initializer_list<RangeCondition> ranges) {
    ExplorerFilter filter;
    filter.afrFilters = afrFilters;
    filter.afr = settings;
    filter.ranges = ranges;
    return filter;
}

TEST(ExplorerFilter, AfrFiltersAndRangesCombineWithAndAndCountWhatTheyDrop) {
    const ExplorerSource s = FilterLog();
    AfrFilterSettings noSettling;
    noSettling.Set(AfrFilter::CellSettled, false);
    struct Case {
        const char* name;
        ExplorerFilter filter;
        std::vector<std::uint8_t> kept;
        std::vector<std::pair<AfrFilter, std::uint64_t>> afrDropped;
        std::vector<std::uint64_t> rangeDropped;
    };
    // In "AFR filters" record 1 goes as cold, 3 for DECEL and 5 for its AFR, leaving 2 and 4; in
    // "two ranges" Above 90 drops 60 and 88, then Below 96 drops 97.
    const std::vector<Case> cases = {
        {"nothing", Filter(false, {}, {}), {1, 1, 1, 1, 1}, {}, {}},
        {"AFR filters",
         Filter(true, noSettling, {}),
         {0, 1, 0, 1, 0},
         {{AfrFilter::ColdWater, 1}, {AfrFilter::Decel, 1}, {AfrFilter::AfrBand, 1}},
         {}},
        {"water above 90",
         Filter(false, {}, {{SampleField::Water, Comparison::Above, 90}}),
         {0, 1, 1, 1, 0},
         {},
         {2}},
        {"two ranges",
         Filter(false, {},
                {{SampleField::Water, Comparison::Above, 90},
                 {SampleField::Water, Comparison::Below, 96}}),
         {0, 1, 1, 0, 0},
         {},
         {2, 1}},
        {"AFR filters and a range",
         Filter(true, noSettling, {{SampleField::Water, Comparison::AtLeast, 95}}),
         {0, 0, 0, 1, 0},
         {{AfrFilter::ColdWater, 1}, {AfrFilter::Decel, 1}, {AfrFilter::AfrBand, 1}},
         {1}},
    };
    // In "AFR filters and a range" the range counts one drop, record 2 at 92: records 1 and 5 also
    // fail AtLeast 95, but a sample the AFR filters already dropped is not counted again by a
    // range.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FilterCounts counts;
        const std::vector<std::uint8_t> kept = KeptSamples(s, c.filter, ExplorerAxes(), counts);
        EXPECT_EQ(kept, c.kept);
        AfrFilterCounts expectedAfr{};
        for (const auto& [filter, count] : c.afrDropped) {
            expectedAfr[static_cast<std::size_t>(filter)] = count;
        }
        EXPECT_EQ(counts.afr, expectedAfr);
        EXPECT_EQ(counts.ranges, c.rangeDropped);
        // total counts every sample looked at and kept those that passed, so kept must equal the
        // sum of the expected mask.
        EXPECT_EQ(counts.total, 5u);
        std::uint64_t keptCount = 0;
        for (auto k : c.kept) {
            keptCount += k;
        }
        EXPECT_EQ(counts.kept, keptCount);
    }
}

// The settling filter counts records in one cell as the AFR analysis does for a log.
TEST(ExplorerFilter, TheAfrFiltersSortAsTheAnalysisDoes) {
    std::string text = LoggerLog({});
    for (int i = 1; i <= 6; ++i) {
        text += WaterRecord(i, 85); // all in one cell
    }
    const ExplorerSource s = SourceFromLogText(SourceKind::LogFile, "s.KVL", text);
    ExplorerFilter filter;
    filter.afrFilters = true; // settle 3 frames
    FilterCounts counts;
    // Settling drops the first three records of the cell and counts them under CellSettled; from
    // the fourth on the cell counts as settled.
    EXPECT_EQ(KeptSamples(s, filter, ExplorerAxes(), counts),
              (std::vector<std::uint8_t>{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(counts.afr[static_cast<std::size_t>(AfrFilter::CellSettled)], 3u);
}

TEST(ExplorerFilter, StretchesAreRunsOfConsecutivePassingRecords) {
    struct Case {
        const char* name;
        std::vector<int> water;
        // Expected Stretches read, as the cases show, source, index of the first sample, first and
        // last record place, and sample count: in "two", water 95 and 96 make {7, 2, 3, 4, 2}.
        std::vector<Stretch> stretches; // source 7
    };
    const std::vector<Case> cases = {
        {"none", {80, 85, 90}, {}},
        {"all", {91, 92, 93}, {{7, 0, 1, 3, 3}}},
        {"two", {91, 80, 95, 96, 80, 99}, {{7, 0, 1, 1, 1}, {7, 2, 3, 4, 2}, {7, 5, 6, 6, 1}}},
        {"to the end", {80, 95, 96}, {{7, 1, 2, 3, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = LoggerLog({});
        for (std::size_t i = 0; i < c.water.size(); ++i) {
            text += WaterRecord(static_cast<int>(i + 1), c.water[i]);
        }
        const ExplorerSource s = SourceFromLogText(SourceKind::LogFile, "w.KVL", text);
        ExplorerFilter filter;
        filter.ranges = {{SampleField::Water, Comparison::Above, 90}};
        FilterCounts counts;
        // FindStretches works on the keep mask from KeptSamples, so a stretch is a run of kept
        // samples; the source number 7 is only carried into each Stretch.
        EXPECT_EQ(FindStretches(s, 7, KeptSamples(s, filter, ExplorerAxes(), counts)), c.stretches);
    }
}

// A damaged record between two passing ones is no sample and breaks no stretch; the records
// are named by their place on the logger's chart.
TEST(ExplorerFilter, AStretchSpansADamagedRecord) {
    const ExplorerSource s = SourceFromLogText(
        SourceKind::LogFile, "d.KVL",
        LoggerLog({WaterRecord(1, 95), "# 2\t2500\r\n", WaterRecord(3, 96), WaterRecord(4, 70)}));
    EXPECT_EQ(s.damaged, 1u);
    ExplorerFilter filter;
    filter.ranges = {{SampleField::Water, Comparison::Above, 90}};
    FilterCounts counts;
    // The "# 2" line has no closing quote, so it takes no place: record 3 is place 2, and the
    // stretch covers samples 0 and 1, places 1 to 2.
    EXPECT_EQ(FindStretches(s, 0, KeptSamples(s, filter, ExplorerAxes(), counts)),
              (std::vector<Stretch>{{0, 0, 1, 2, 2}}));
}

TEST(ExplorerHistogram, BinsAndPercentiles) {
    struct Case {
        const char* name;
        std::vector<float> values;
        int bins;
        std::vector<std::uint64_t> counts;
        double low, width, mean, median, p5, p95;
    };
    const float nan = std::nanf("");
    // Percentiles interpolate between sorted values: in the first case p5 = 1 + 0.05 × (10 − 1) =
    // 1.45, and the bin width is the range over the bins, (10 − 1) / 5 = 1.8; in the second, 10
    // lies on the top edge and still counts in bin 1.
    const std::vector<Case> cases = {
        {"one to ten in five bins",
         {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         5,
         {2, 2, 2, 2, 2},
         1,
         1.8,
         5.5,
         5.5,
         1.45,
         9.55},
        {"the highest goes into the last bin", {0, 10}, 2, {1, 1}, 0, 5, 5, 5, 0.5, 9.5},
        {"NaN left out", {nan, 2, nan, 4}, 1, {2}, 2, 2, 3, 3, 2.1, 3.9},
        {"all the same", {7, 7, 7}, 4, {3, 0, 0, 0}, 7, 0, 7, 7, 7, 7},
        {"odd count median", {3, 1, 2}, 2, {1, 2}, 1, 1, 2, 2, 1.1, 2.9},
        {"none", {}, 3, {0, 0, 0}, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // When all values are equal the width is 0 and every value falls in the first bin; with no
        // values every figure is 0.
        const Histogram h = MakeHistogram(c.values, c.bins);
        EXPECT_EQ(h.counts, c.counts);
        EXPECT_NEAR(h.low, c.low, 1e-6);
        EXPECT_NEAR(h.width, c.width, 1e-6);
        EXPECT_NEAR(h.mean, c.mean, 1e-6);
        EXPECT_NEAR(h.median, c.median, 1e-6);
        EXPECT_NEAR(h.p5, c.p5, 1e-6);
        EXPECT_NEAR(h.p95, c.p95, 1e-6);
    }
    const Histogram h = MakeHistogram({1, 2, 3, 4}, 4);
    // Percent gives a bin's share of the counted values: one of four values in bin 0 is 25.
    EXPECT_DOUBLE_EQ(h.Percent(0), 25);
}

TEST(ExplorerCsv, NumbersWithAPointInACommaDecimalLocale) {
    const test::CommaDecimalLocale german;
    // The test needs a comma-decimal locale on the machine; without one it is skipped rather than
    // failed.
    if (!german.active()) {
        GTEST_SKIP() << german.why();
    }
    ExplorerRecord r;
    r.afr = "12.6";
    r.status = "DECEL";
    r.faults = "TPS, MAP";
    ExplorerRecord other;
    const ExplorerSource s = SourceFromLogText(
        SourceKind::LogFile, "run,1.KVL", LoggerLog({LoggerRecord(1, r), LoggerRecord(2, other)}));
    std::string csv = ExplorerCsvTitle();
    // The mask {1, 0} writes the first sample only; fields holding a comma, the source name and
    // the fault list, are quoted, Time is empty for a log source, and every line ends in CRLF.
    AppendExplorerCsv(csv, s, {1, 0});
    EXPECT_EQ(csv,
              "Source,RPM (rpm),\"Load (psi, vacuum -Hg)\",T.P.S. (%),Timing (\xB0),Output (mS),"
              "Water (\xB0 C),Air (\xB0 C),Battery (V),AFR,Record,Time (s),Status,Faults\r\n"
              "\"run,1.KVL\",2500,8,35,18,2.38,85,32,13.75,12.6,1,,DECEL,\"TPS, MAP\"\r\n");
}

} // namespace
} // namespace kv
