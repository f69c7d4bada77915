// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A *.KVL data log the user picked, through everything that reads a log text: the logger's
// file reader, the record scanner, the log chart's samples, markers, paging and cursor (with
// the record the cursor selects), the statistics and their block, the gauges window's log
// player, and korvadyne-log2csv's conversion of the file's bytes. The log text fuzz target and
// the replay test of its inputs drive it the same way.

#include "broken_rule.h"
#include "core/picture_format.h"
#include "core/text.h"
#include "core/text_file.h"
#include "formats/log_scan.h"
#include "formats/log_text.h"
#include "live/gauge_window_readings.h"
#include "live/gauge_window_table.h"
#include "live/log_player.h"
#include "log_records.h"
#include "logging/log_chart.h"
#include "logging/log_csv.h"
#include "logging/log_statistics.h"
#include "logging/logger_files.h"
#include "scratch_file.h"
#include "ui/components/gauge_scale.h"
#include "ui/components/strip_chart_data.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace kv::fuzz {

// Checks each found record against the text it came from. Positions are one-based: a record whose
// "#" is text[0] has position 1, hence every `r.position - 1`.
inline void CheckScannedRecords(BrokenRule& rule, std::string_view text,
                                const std::vector<LogRecordMatch>& records) {
    // Starting at 0 lets the first record pass with any position from 1 up, and each later one
    // must stand strictly after the one before.
    std::size_t previous = 0;
    for (const LogRecordMatch& r : records) {
        rule.Check(r.position > previous, "records are found in the order they stand");
        previous = r.position;
        rule.Check(r.line.size() <= kMaxLogRecordLength, "a record is no longer than its bound");
        // For a record at position 5 of length 10, text[4..13] must equal the line and text[14]
        // must be "'". The second substr runs only when the first matched, so its start is at most
        // the text's size and yields an empty string at the very end, failing the "'" test.
        rule.Check(text.substr(r.position - 1, r.line.size()) == r.line &&
                       text.substr(r.position - 1 + r.line.size(), 1) == "'",
                   "a record is the text from its \"#\" up to its \"'\"");
        rule.Check(r.line.starts_with('#') && r.line.find_first_of("'\r\n") == std::string::npos,
                   "a record is one line from a \"#\" to the first \"'\"");
    }
}

// The chart as the logger window redraws it from its text: one sample of nine channels and the
// status and error markers per record.
inline StripChartData RedrawnLogChart(const std::vector<LogRecordMatch>& records) {
    // One series per channel, with a capacity well above any record count here, so the chart keeps
    // a sample for every record (checked by the caller).
    StripChartData chart(kLogChannelCount);
    chart.setCapacity(1'000'000);
    // The span begins at one page and is widened to the whole log below once the samples are in.
    chart.setSpan(kLogPageSamples);
    for (const LogRecordMatch& record : records) {
        LogSample sample{};
        for (int k = 0; k < kLogChannelCount; ++k) {
            // Channel k reads field k of the record.
            sample[static_cast<std::size_t>(k)] =
                RecordFieldValue(k, LogRecordField(record.line, k));
        }
        chart.addSample(sample);
        // Markers are stamped twice per record: once with the status field and "." for errors,
        // once with "." for status and the errors field, so status and error markers come from
        // separate calls.
        for (const auto& [status, errors] :
             {std::pair{LogRecordField(record.line, kLogFieldStatus), std::string(".")},
              std::pair{std::string("."), LogRecordField(record.line, kLogFieldErrors)}}) {
            for (const LogMarker& marker : StampMarkers(status, errors)) {
                chart.addMarker(marker.value, marker.rgb, marker.shape);
            }
        }
    }
    // With two samples or fewer the span stays at one page.
    if (chart.pointCount() > 2) {
        chart.setSpan(chart.pointCount());
    }
    return chart;
}

enum class ChartKey { PageUp, PageDown, Left, Right, Home, End };

// The keys a user pages and walks the chart with, then reads the values at the cursor and
// selects the cursor's record in the text.
inline void WalkLogChart(BrokenRule& rule, std::string_view text, StripChartData& chart) {
    // The walk begins with End so the window sits on a page before any other key. PageUp pages
    // forward and PageDown pages back, as the switch maps them.
    static constexpr ChartKey kKeys[] = {
        ChartKey::End,    ChartKey::Left,     ChartKey::Left,     ChartKey::Right,
        ChartKey::Right,  ChartKey::PageDown, ChartKey::PageDown, ChartKey::PageDown,
        ChartKey::PageUp, ChartKey::PageUp,   ChartKey::Home,     ChartKey::Right,
        ChartKey::Left,   ChartKey::Left,     ChartKey::PageUp,   ChartKey::End};
    for (const ChartKey key : kKeys) {
        // The view is rebuilt from the chart on every key, so each key starts from the window and
        // cursor the previous key left.
        LogChartView view{chart.pointCount(), chart.lowerBound(), chart.upperBound(),
                          chart.cursor()};
        switch (key) {
        case ChartKey::PageUp:
            PageForward(view);
            break;
        case ChartKey::PageDown:
            PageBack(view);
            break;
        case ChartKey::Left:
            CursorBack(view);
            break;
        case ChartKey::Right:
            CursorForward(view);
            break;
        case ChartKey::Home:
            FirstPage(view);
            break;
        case ChartKey::End:
            LastPage(view);
            break;
        }
        chart.setWindow(view.lower, view.upper);
        chart.setCursor(view.cursor);
        const int count = chart.pointCount();
        // The walk starts with End, so every view after it is a page.
        if (count > kLogPageSamples) {
            // Only logs longer than a page are held to an exact page width; shorter logs are not.
            rule.Check(chart.upperBound() - chart.lowerBound() == kLogPageSamples &&
                           chart.lowerBound() >= 0 && chart.upperBound() <= count,
                       "a page of the chart is 50 samples of the log");
        }
        // Cursor 0 is allowed and selects no record; only a cursor of 1 or more is looked up
        // below.
        rule.Check(chart.cursor() >= 0 && chart.cursor() <= count, "the cursor stays on the chart");
        for (int c = 0; c < kLogChannelCount; ++c) {
            CursorCaption(c, chart.valueAtCursor(c));
        }
        // Key up: the record under the cursor is selected in the text.
        if (chart.cursor() >= 1) {
            // The cursor goes through the window's picture format and back to an int before the
            // record lookup, as the window does.
            const std::string number = FormatPicture(chart.cursor(), "###0");
            if (const auto range = FindCursorRecord(text, std::stoi(number))) {
                // range->start is one-based like record positions, so `hash` is the index of the
                // record's "#". The checks before the indexing keep text[hash + length] inside the
                // text.
                const std::size_t hash = range->start - 1;
                rule.Check(range->start >= 1 && hash + range->length < text.size() &&
                               text.substr(hash, 2) == "# " && text[hash + range->length] == '\'',
                           "the cursor selects a record from its \"# \" to its \"'\"");
            }
        }
    }
}

// Checks each channel's maximum, minimum and mean, formats their captions, then checks that the
// statistics block they build disturbs no record.
inline void CheckLogStatistics(BrokenRule& rule, std::string_view text, const StripChartData& chart,
                               const std::vector<LogRecordMatch>& records) {
    LogStatistics statistics;
    for (int c = 0; c < kLogChannelCount; ++c) {
        const ChannelStatistics s = chart.statistics(c);
        if (s.count > 0) {
            // The slack absorbs rounding in the mean, scaled by the larger magnitude: a maximum of
            // 6500 allows the mean to pass the bounds by 6.5e-6. Channels with no samples skip
            // this check but still get captions.
            const double slack = 1e-9 * std::max(std::abs(s.maximum), std::abs(s.minimum));
            rule.Check(s.minimum <= s.maximum && s.mean >= s.minimum - slack &&
                           s.mean <= s.maximum + slack,
                       "a channel's mean lies between its minimum and maximum");
        }
        statistics[static_cast<std::size_t>(c)] = {s.maximum, s.minimum, s.mean};
        for (const double value : {s.maximum, s.minimum, s.mean}) {
            StatisticCaption(c, value);
        }
    }
    // Insert Statistics puts the block on top of the text: it adds no record and breaks none.
    std::string withBlock(text);
    // The block is dated kFuzzNow, so the result does not depend on the clock.
    InsertStatisticsBlock(withBlock, BuildStatisticsBlock(statistics, kFuzzNow));
    const std::vector<LogRecordMatch> after = ScanLogRecords(withBlock);
    // Records are compared by line only: the block on top shifts every position.
    rule.Check(after.size() == records.size() &&
                   std::equal(after.begin(), after.end(), records.begin(),
                              [](const LogRecordMatch& a, const LogRecordMatch& b) {
                                  return a.line == b.line;
                              }),
               "the statistics block leaves the records as they were");
}

// The gauges window plays the log record by record.
inline void PlayLog(BrokenRule& rule, std::string_view text,
                    const std::vector<LogRecordMatch>& records) {
    LogPlayer player;
    // Play must come before stepping. PlayStep returns the next record line until there is none.
    player.Play();
    std::size_t played = 0;
    while (const auto line = player.PlayStep(text)) {
        // `played < records.size()` is tested first so records[played] is never read past the end.
        rule.Check(played < records.size() && *line == records[played].line,
                   "the player plays the records the chart shows, in order");
        ++played;
        const InstrumentReadings readings = PlayedInstrumentReadings(*line);
        for (std::size_t g = 0; g < readings.gauges.size(); ++g) {
            if (readings.gauges[g]) {
                const GaugeScale& scale = WindowGauges()[g].scale;
                // GaugeFraction places the reading on the dial's minimum-to-maximum scale, so 0
                // and 1 are the dial's ends.
                const double at =
                    GaugeFraction(readings.gauges[g]->value, scale.minimum, scale.maximum);
                rule.Check(at >= 0 && at <= 1, "a played needle stays on its dial");
            }
        }
        if (readings.afrLevel) {
            rule.Check(*readings.afrLevel >= 0 && *readings.afrLevel <= 16,
                       "the AFR bar lights 0 to 16 LEDs");
        }
    }
    rule.Check(played == records.size(), "the player plays every record");
    // Runs only after the loop has ended, so it is checked at the end of the log.
    rule.Check(player.FinishAtEnd(), "the player goes back to live at the end");
}

// Splits CSV text (RFC 4180) into rows of cells; false when it is no well-formed CSV.
inline bool SplitCsv(std::string_view csv, std::vector<std::vector<std::string>>& rows) {
    // A row starts as one empty cell, and each comma outside quotes adds a cell. A quote opens
    // quoting only at the start of a cell. Inside quotes a doubled quote is one literal quote. For
    // example, `a,"b""c"` CR LF gives the row {a, b"c}.
    std::vector<std::string> row(1);
    bool quoted = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            if (c != '"') {
                row.back() += c;
            } else if (i + 1 < csv.size() && csv[i + 1] == '"') {
                row.back() += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"' && row.back().empty()) {
            quoted = true;
        } else if (c == ',') {
            row.emplace_back();
        } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            rows.push_back(std::move(row));
            row.assign(1, std::string());
            ++i;
        } else if (c == '"' || c == '\r' || c == '\n') {
            return false;
        } else {
            row.back() += c;
        }
    }
    // The text must end right after a CR LF, outside quotes, leaving only the fresh one-cell empty
    // row. An empty input passes with no rows.
    return !quoted && row.size() == 1 && row.front().empty();
}

inline bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Only ASCII and two-byte lead bytes are accepted; three- and four-byte leads give length
        // 0 and fail. Leads 0xC0 and 0xC1 are refused as overlong. The bound test comes before
        // text[i + 1] is read.
        const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : 0;
        if (length == 0 || i + length > text.size() ||
            (length == 2 &&
             ((static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80 || lead < 0xC2))) {
            return false;
        }
        i += length;
    }
    return true;
}

// korvadyne-log2csv converts the file's bytes as they are.
inline void CheckLogCsv(BrokenRule& rule, std::string_view bytes) {
    // The CSV is built from the raw file bytes, not from the text ReadLoggerFile returned, so the
    // records are counted on those same bytes.
    const LogCsv csv = LogTextToCsv(bytes);
    const std::size_t found = ScanLogRecords(bytes).size();
    rule.Check(csv.records + csv.skipped == found,
               "every record is either a row of the CSV or counted as left out");
    rule.Check(IsUtf8(csv.text), "the CSV is UTF-8 (Latin-1 bytes converted, two bytes at most)");
    std::vector<std::vector<std::string>> rows;
    if (!rule.Check(SplitCsv(csv.text, rows),
                    "the CSV is well-formed, every row ending in CR LF")) {
        return;
    }
    // One header row plus one row per converted record. Skipped records add no row.
    rule.Check(rows.size() == csv.records + 1, "the CSV has the header row and a row per record");
    for (const auto& row : rows) {
        rule.Check(row.size() == 16, "every row of the CSV has the header's 16 cells");
    }
}

// Writes the input to the scratch file, reads it back through the logger's file reader, then runs
// the checks in order. WalkLogChart moves the chart's window and cursor before the statistics are
// read from that same chart. A FileError counts as a broken rule, since the input is always a
// small regular file.
inline std::string DriveLogText(ScratchFile& file, std::string_view bytes) {
    BrokenRule rule;
    std::string text;
    try {
        text = ReadLoggerFile(file.Hold(bytes));
    } catch (const FileError&) {
        rule.Check(false, "a small regular file is read");
        return rule.Text();
    }
    const std::vector<LogRecordMatch> records = ScanLogRecords(text);
    CheckScannedRecords(rule, text, records);

    StripChartData chart = RedrawnLogChart(records);
    rule.Check(chart.pointCount() == static_cast<int>(records.size()),
               "the chart has a sample per record");
    WalkLogChart(rule, text, chart);
    CheckLogStatistics(rule, text, chart, records);
    PlayLog(rule, text, records);
    CheckLogCsv(rule, bytes);
    return rule.Text();
}

} // namespace kv::fuzz
