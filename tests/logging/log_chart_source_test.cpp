// SPDX-License-Identifier: GPL-3.0-or-later
// The log chart's source: one walk over a log text gives the records' count, the statistics and
// an outline per channel; any run of records read back later gives exactly the samples and
// markers the record-by-record redraw gives them.

#include "logging/log_chart_source.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

// A record numbered n with moving values; status "IDLE" on every 7th, error "TPS" on every
// 50th, a short status "ID" (no marker) on every 11th.
std::string Record(int n) {
    // IDLE takes precedence over ID. For example, n = 77 gives "IDLE", while n = 22 gives "ID".
    const std::string status = n % 7 == 0 ? "IDLE" : (n % 11 == 0 ? "ID" : ".");
    // The fields vary with n. RPM is 900 + (n*37) % 5600, so n = 1 gives 937. Load runs from -10
    // to 9 psi, and AFR from 12.7 to 15.7.
    return "# " + std::to_string(n) + "\t" + std::to_string(900 + (n * 37) % 5600) + "\t " +
           std::to_string(n % 20 - 10) + "psi\t " + std::to_string(n % 100) +
           "%\t18\xB0\t2.38mS\t 85\xB0"
           "c\t 32\xB0"
           "c\t13.75v\t" +
           std::to_string(12 + n % 4) + ".7\t.\t.\t" + status + "\t" + (n % 50 == 0 ? "TPS" : ".") +
           "\t'\r\n";
}

// A log with a title block, a note holding a "#" of its own, and `records` records, one of
// them damaged (no "'").
std::string Log(int records) {
    // The note line holds both "#" and "'". The reference and the source must treat it the same
    // way, whatever NextLogRecord makes of it.
    std::string log = "NOTES: car #4 '\r\n\r\n\r\n\tKorvadyne DATA Logger\t09:30:15 am\r\n\r\n"
                      " LOG\tRPM\tLOAD\r\n";
    for (int n = 1; n <= records; ++n) {
        log += n == records / 2 ? "# broken\t1\t2\r\n" : Record(n);
    }
    return log;
}

// The redraw as the logger window did it record by record: what each record adds to the chart.
struct ReferenceRecord {
    std::size_t position;
    LogSample sample;
    std::vector<LogMarker> markers;
};

std::vector<ReferenceRecord> ReferenceRedraw(const std::string& text) {
    std::vector<ReferenceRecord> records;
    // NextLogRecord returns position 0 when nothing is left. Each search starts from the previous
    // match's position.
    for (LogRecordMatch r = NextLogRecord(text, 0); r.position != 0;
         r = NextLogRecord(text, r.position)) {
        ReferenceRecord record{r.position, {}, {}};
        for (int k = 0; k < kLogChannelCount; ++k) {
            record.sample[static_cast<std::size_t>(k)] =
                RecordFieldValue(k, LogRecordField(r.line, k));
        }
        // Each call passes "." for the other text, so it yields only one kind of marker. Status
        // markers come first, then error markers, the same order the source must give.
        record.markers = StampMarkers(LogRecordField(r.line, 11), ".");
        for (const LogMarker& m : StampMarkers(".", LogRecordField(r.line, 12))) {
            record.markers.push_back(m);
        }
        records.push_back(record);
    }
    return records;
}

bool SameMarkers(const std::vector<LogMarker>& a, const std::vector<LogMarker>& b) {
    // The four-iterator std::equal also requires both vectors to have the same length.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const LogMarker& x, const LogMarker& y) {
                          return x.value == y.value && x.rgb == y.rgb && x.shape == y.shape;
                      });
}

TEST(LogChartSource, ReadingAnyRunOfRecordsGivesWhatTheRedrawGave) {
    const std::string text = Log(1000);
    const std::vector<ReferenceRecord> reference = ReferenceRedraw(text);
    const LogChartSource source(text);
    ASSERT_EQ(source.recordCount(), static_cast<int>(reference.size()));
    EXPECT_EQ(source.lastRecordPosition(), reference.back().position);
    EXPECT_EQ(source.text(), text);
    // Runs across the bookmarks, at both ends, and clamped to the log.
    const std::vector<std::pair<int, int>> runs = {
        {1, 1},  {60, 70},   {64, 65},  {1, 200}, {490, 520}, {source.recordCount(), 100000},
        {-5, 3}, {700, 699}, {129, 129}};
    for (const auto& [first, last] : runs) {
        std::vector<int> numbers;
        source.Read(first, last,
                    [&](int number, const LogSample& sample, const LogRecordFieldViews& fields) {
                        numbers.push_back(number);
                        // at() throws on a number outside the reference, so a wrong record number
                        // fails loudly instead of reading past the end.
                        const ReferenceRecord& r =
                            reference.at(static_cast<std::size_t>(number - 1));
                        EXPECT_EQ(sample, r.sample) << "record " << number;
                        EXPECT_TRUE(SameMarkers(RecordMarkers(fields), r.markers))
                            << "record " << number;
                    });
        // The expected count after clamping: {-5, 3} gives from 1, to 3, so 3 records; {700, 699}
        // gives max(0, 0), so none.
        const int from = std::max(first, 1);
        const int to = std::min(last, source.recordCount());
        ASSERT_EQ(numbers.size(), static_cast<std::size_t>(std::max(0, to - from + 1)))
            << first << ".." << last;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            EXPECT_EQ(numbers[i], from + static_cast<int>(i));
        }
    }
}

TEST(LogChartSource, TotalsOverEveryRecord) {
    const std::string text = Log(3000);
    const std::vector<ReferenceRecord> reference = ReferenceRedraw(text);
    const LogChartSource source(text);
    for (int c = 0; c < kLogChannelCount; ++c) {
        LogChannelTotals expected;
        for (const ReferenceRecord& r : reference) {
            const double v = r.sample[static_cast<std::size_t>(c)];
            // The first value seeds both extremes, so an all-negative channel does not report a
            // maximum of 0.
            expected.maximum = expected.count == 0 ? v : std::max(expected.maximum, v);
            expected.minimum = expected.count == 0 ? v : std::min(expected.minimum, v);
            expected.sum += v;
            ++expected.count;
        }
        const LogChannelTotals totals = source.totals(c);
        EXPECT_EQ(totals.count, expected.count) << c;
        EXPECT_EQ(totals.maximum, expected.maximum) << c;
        EXPECT_EQ(totals.minimum, expected.minimum) << c;
        // The sum is compared exactly, not within a tolerance.
        EXPECT_EQ(totals.sum, expected.sum) << c;
    }
    // A channel index one past the last throws std::out_of_range.
    EXPECT_THROW(source.totals(kLogChannelCount), std::out_of_range);
}

TEST(LogChartSource, TheOutlineFoldsWholeRunsOfRecords) {
    // More records than the outline has runs: runs of 4 records.
    const int records = 3 * LogChartSource::kOutlineRuns;
    const std::string text = Log(records);
    const std::vector<ReferenceRecord> reference = ReferenceRedraw(text);
    const LogChartSource source(text);
    const int perRun = source.recordsPerRun();
    // With 3 * kOutlineRuns records in the log, the test expects each outline run to fold 4
    // records.
    ASSERT_EQ(perRun, 4);
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::uniform_int_distribution<int> pick(1, source.recordCount());
        int first = pick(random);
        int last = pick(random);
        if (first > last) {
            std::swap(first, last);
        }
        // The records of the runs that hold first..last.
        const int from = (first - 1) / perRun * perRun + 1;
        // The last run may be only partly filled, so `to` is clamped to the record count.
        const int to = std::min(source.recordCount(), ((last - 1) / perRun + 1) * perRun);
        for (int c : {kChannelRpm, kChannelLoad, kChannelAfr}) {
            const LogSampleRun run = source.Outline(c, first, last);
            const auto value = [&](int n) {
                return reference[static_cast<std::size_t>(n - 1)]
                    .sample[static_cast<std::size_t>(c)];
            };
            double low = value(from);
            double high = low;
            for (int n = from; n <= to; ++n) {
                low = std::min(low, value(n));
                high = std::max(high, value(n));
            }
            ASSERT_FALSE(run.empty);
            // The outline's first and last values come from the edges of the widened runs, not
            // from the records `first` and `last` themselves.
            EXPECT_EQ(run.first, value(from)) << first << ".." << last;
            EXPECT_EQ(run.last, value(to)) << first << ".." << last;
            EXPECT_EQ(run.low, low) << first << ".." << last;
            EXPECT_EQ(run.high, high) << first << ".." << last;
        }
        unsigned kinds = 0;
        for (int n = from; n <= to; ++n) {
            for (const LogMarker& m : reference[static_cast<std::size_t>(n - 1)].markers) {
                // Shape 0 counts as a status marker and any other shape as an error marker.
                kinds |= m.shape == 0 ? kStatusMarkerBit : kErrorMarkerBit;
            }
        }
        EXPECT_EQ(source.OutlineMarkerKinds(first, last), kinds) << first << ".." << last;
    }
    // A run with first greater than last is empty.
    EXPECT_TRUE(source.Outline(kChannelRpm, 5, 4).empty);
}

TEST(LogChartSource, TextsWithoutRecords) {
    // The three texts are: empty, a note holding "#" but no record, and a title block alone.
    for (const std::string& text : {std::string(), std::string("NOTES: #1 and #2\r\n"),
                                    std::string("\r\n\tKorvadyne DATA Logger\r\n")}) {
        const LogChartSource source(text);
        EXPECT_EQ(source.recordCount(), 0);
        // Position 0 means "no record", the same value NextLogRecord uses to end the walk.
        EXPECT_EQ(source.lastRecordPosition(), 0u);
        EXPECT_EQ(source.totals(kChannelRpm).count, 0);
        int visited = 0;
        source.Read(1, 10, [&](int, const LogSample&, const LogRecordFieldViews&) { ++visited; });
        EXPECT_EQ(visited, 0);
        EXPECT_TRUE(source.Outline(kChannelRpm, 1, 10).empty);
    }
}

TEST(LogChartSource, BareMarksAreRecordsOfZeros) {
    // A file of nothing but "#'" lines: a record each, every field empty, no marker.
    std::string text;
    for (int n = 0; n < 20000; ++n) {
        text += "#'\r\n";
    }
    const LogChartSource source(text);
    EXPECT_EQ(source.recordCount(), 20000);
    // The last line "#'\r\n" starts at size - 4, and the position is the character after its "#".
    // With 20,000 lines that is 80,000 - 3 = 79,997.
    EXPECT_EQ(source.lastRecordPosition(), text.size() - 3);
    // Empty fields read as 0, so even the maximum is 0.
    EXPECT_EQ(source.totals(kChannelAfr).maximum, 0);
    EXPECT_EQ(source.OutlineMarkerKinds(1, 20000), 0u);
    source.Read(19999, 20000, [](int, const LogSample& sample, const LogRecordFieldViews& fields) {
        EXPECT_EQ(sample, LogSample{});
        EXPECT_TRUE(RecordMarkers(fields).empty());
    });
}

// What a source says about its text, compared with a fresh walk of the same text: the same
// records, read the same, the same totals, and an outline that covers every run of records.
void ExpectSameAsAFreshWalk(const LogChartSource& source, const std::string& name) {
    SCOPED_TRACE(name);
    // A source built straight from the same text serves as the reference for one built from a
    // previous source.
    const LogChartSource fresh(source.text());
    ASSERT_EQ(source.recordCount(), fresh.recordCount());
    EXPECT_EQ(source.lastRecordPosition(), fresh.lastRecordPosition());
    EXPECT_LE(source.outlineRuns(), LogChartSource::kOutlineRuns);
    std::vector<std::string> lines;
    std::vector<LogSample> samples;
    fresh.Read(1, fresh.recordCount(),
               [&](int, const LogSample& sample, const LogRecordFieldViews& fields) {
                   // A record is identified by field 0 joined with field 12, and the sample is
                   // checked as well.
                   lines.push_back(std::string(fields[0]) + "|" + std::string(fields[12]));
                   samples.push_back(sample);
               });
    int read = 0;
    source.Read(1, source.recordCount(),
                [&](int number, const LogSample& sample, const LogRecordFieldViews& fields) {
                    const auto i = static_cast<std::size_t>(number - 1);
                    // A failed ASSERT here leaves only this call of the lambda; the count check
                    // after Read still catches missing calls.
                    ASSERT_EQ(number, read + 1);
                    ASSERT_EQ(std::string(fields[0]) + "|" + std::string(fields[12]), lines[i]);
                    ASSERT_EQ(sample, samples[i]);
                    ++read;
                });
    EXPECT_EQ(read, fresh.recordCount());
    for (int c = 0; c < kLogChannelCount; ++c) {
        EXPECT_EQ(source.totals(c).count, fresh.totals(c).count);
        EXPECT_EQ(source.totals(c).maximum, fresh.totals(c).maximum);
        EXPECT_EQ(source.totals(c).minimum, fresh.totals(c).minimum);
        // Counts and extremes must match exactly, but the sum is allowed a relative error of 1e-9.
        EXPECT_NEAR(source.totals(c).sum, fresh.totals(c).sum,
                    1e-9 * (1 + std::abs(fresh.totals(c).sum)));
    }
    // Any run of records lies within what the outline folds for it.
    std::mt19937 random(static_cast<unsigned>(source.recordCount()));
    // Without this guard, an empty text would give pick(1, 0), an invalid range.
    for (int round = 0; round < 50 && !samples.empty(); ++round) {
        std::uniform_int_distribution<int> pick(1, source.recordCount());
        int first = pick(random);
        int last = pick(random);
        if (first > last) {
            std::swap(first, last);
        }
        const LogSampleRun run = source.Outline(kChannelRpm, first, last);
        // Only containment is checked here: every value of first..last must lie between low and
        // high.
        for (int n = first; n <= last; ++n) {
            const double v = samples[static_cast<std::size_t>(n - 1)][kChannelRpm];
            ASSERT_LE(run.low, v);
            ASSERT_GE(run.high, v);
        }
    }
}

struct Edit {
    const char* name;
    // The text after the edit.
    std::string (*apply)(const std::string& text);
    // Nothing of the text before is left, so every record is walked.
    bool whole = false;
};

std::string Middle(const std::string& text, const std::string& key) {
    // If `key` is missing, find gives npos and the whole text is returned.
    return text.substr(0, text.find(key));
}

TEST(LogChartSource, AChangedTextIsWalkedAgainOnlyWhereItChanged) {
    const std::vector<Edit> edits = {
        {"a note on top", [](const std::string& t) { return "NOTES: boost 12\r\n\r\n" + t; }},
        {"a note holding a record",
         [](const std::string& t) { return "NOTES: car #9\t5000\t'\r\n\r\n" + t; }},
        {"records appended", [](const std::string& t) { return t + Record(777) + Record(778); }},
        {"a record put in the middle",
         [](const std::string& t) {
             const std::size_t at = t.find("# 5000\t");
             return t.substr(0, at) + Record(4999) + t.substr(at);
         }},
        {"a record taken out",
         [](const std::string& t) {
             const std::size_t at = t.find("# 6000\t");
             // Skipping past the record's CRLF removes the whole line, including its ending.
             return t.substr(0, at) + t.substr(t.find("\r\n", at) + 2);
         }},
        {"a value typed over",
         [](const std::string& t) {
             std::string edited = t;
             // Record 7000 has RPM 900 + 259000 % 5600 = 2300. Offset 8 is the "3", so the field
             // becomes "2900".
             edited[edited.find("# 7000\t") + 8] = '9';
             return edited;
         }},
        {"a line broken in two",
         [](const std::string& t) {
             // Record 8000 has RPM 5700, which starts at offset 7. Offset 10 splits it as "570"
             // and "0".
             const std::size_t at = t.find("# 8000\t") + 10;
             return t.substr(0, at) + "\r\n" + t.substr(at);
         }},
        {"two lines joined",
         [](const std::string& t) {
             const std::size_t at = t.find("\r\n", t.find("# 9000\t"));
             // Removing record 9000's CRLF joins it with the next line.
             return t.substr(0, at) + t.substr(at + 2);
         }},
        {"a # typed into a line",
         [](const std::string& t) {
             const std::size_t at = t.find("# 10000\t") + 9;
             // Record 10000 has RPM 1300. The "#" goes after its "1", which starts a second mark
             // inside the line.
             return t.substr(0, at) + "#" + t.substr(at);
         }},
        {"the end cut off", [](const std::string& t) { return Middle(t, "# 15000\t"); }},
        {"the start cut off", [](const std::string& t) { return t.substr(t.find("# 100\t")); }},
        {"a statistics block on top",
         [](const std::string& t) {
             return "DataLOG STATISTICS - \t02:05\r\nRPM\tMax 6500\r\n\r\n" + t;
         }},
        {"everything but one record", [](const std::string&) { return Record(1); }, true},
        {"nothing", [](const std::string&) { return std::string(); }, true},
        {"a whole log again", [](const std::string&) { return Log(20000); }, true},
    };
    // The pointer is to const because each next source is built from the text pointer and the
    // previous source.
    auto source = std::make_shared<const LogChartSource>(Log(20000));
    ASSERT_GT(source->recordsPerRun(), 1); // runs to take over whole or walk again
    // The first source has no predecessor, so all 20,000 records are walked.
    ASSERT_EQ(source->recordsWalked(), 20000);
    for (const Edit& edit : edits) {
        auto text = std::make_shared<const std::string>(edit.apply(source->text()));
        auto next = std::make_shared<const LogChartSource>(text, *source);
        ExpectSameAsAFreshWalk(*next, edit.name);
        // Only the changed lines and the run they fall in are walked: a few records of
        // thousands.
        if (edit.whole) {
            EXPECT_EQ(next->recordsWalked(), next->recordCount()) << edit.name;
        } else {
            // Each edit may walk at most the records of two runs.
            EXPECT_LE(next->recordsWalked(), 2 * source->recordsPerRun()) << edit.name;
        }
        // The next edit starts from this source, so any state it reuses was itself built from an
        // edited text.
        source = next;
    }
}

TEST(LogChartSource, ManyEditsInARowStayInStep) {
    std::mt19937 random(16);
    auto source = std::make_shared<const LogChartSource>(Log(12000));
    for (int round = 0; round < 40; ++round) {
        std::string text = source->text();
        std::uniform_int_distribution<std::size_t> at(0, text.size());
        std::uniform_int_distribution<int> kind(0, 3);
        const std::size_t where = at(random);
        switch (kind(random)) {
        case 0:
            text.insert(where, Record(round));
            break;
        case 1:
            // Removes up to 300 characters from `where`, which often cuts records mid-line. It is
            // shortened when near the end.
            text.erase(where, std::min<std::size_t>(text.size() - where, 300));
            break;
        case 2:
            // Inserts a bare record followed by a stray "#", which merges with the text after it.
            text.insert(where, "#'\r\n#");
            break;
        default:
            text += Record(round) + Record(round + 1);
            break;
        }
        source = std::make_shared<const LogChartSource>(
            std::make_shared<const std::string>(std::move(text)), *source);
        ExpectSameAsAFreshWalk(*source, "round " + std::to_string(round));
    }
}

TEST(RecordMarkerKinds, AgreesWithTheMarkersOfTheRecord) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\t.", "\t."},  {"\tIDLE", "\t."}, {"\t.", "\tTPS"}, {"\tIDLE", "\tTPS"},
        {"\tID", "\tT"}, {"", ""},          {"\tI", "\tTP"},  {"ID", "TPS"},
    };
    for (const auto& [status, errors] : cases) {
        LogRecordFieldViews fields{};
        fields[11] = status;
        fields[12] = errors;
        unsigned kinds = 0;
        for (const LogMarker& m : RecordMarkers(fields)) {
            // Markers are sorted by comparing their shape to kStatusMarker's, which must give the
            // same bits RecordMarkerKinds reports.
            kinds |= m.shape == kStatusMarker.shape ? kStatusMarkerBit : kErrorMarkerBit;
        }
        EXPECT_EQ(RecordMarkerKinds(fields), kinds) << status << " / " << errors;
    }
}

} // namespace
} // namespace kv
