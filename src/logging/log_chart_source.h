// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A log on the logger's chart without a copy of its samples. One walk over the log text counts
// its records and keeps, per channel, the statistics and an outline: the first, last, lowest
// and highest value of each run of records, the runs growing longer as the log does, so the
// outline never holds more than kOutlineRuns of them. It also keeps where about every
// kBookmarkEvery-th record starts, so the samples and markers of the few records on view are
// read again from the text, when they are asked for, at the cost of those records alone.
//
// A record is what NextLogRecord finds; its sample and markers are those the chart's redraw
// gives it (RecordSample, RecordMarkers). The source holds the text it walked, unchanged, so
// edits made afterwards to the window's text do not reach the chart until it is redrawn.
//
// A record never reaches past the end of its line, so a text that differs from one walked
// before only in a few lines (a note or statistics block put on top, records appended, a line
// typed) is walked again only there: the records, runs and bookmarks of the lines before and
// after are taken over, the later ones moved along.

#include "formats/log_scan.h"
#include "logging/log_chart.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv {

// The sample a record gives the chart: field k's RecordFieldValue for channel k.
LogSample RecordSample(const LogRecordFieldViews& fields);
// The markers a record gives the chart, in the order its redraw stamps them: the status field's
// (Stamp_Chart(field 11, ".")), then the errors field's (Stamp_Chart(".", field 12)).
std::vector<LogMarker> RecordMarkers(const LogRecordFieldViews& fields);

// Which markers a record gives, as bits: kStatusMarkerBit for kStatusMarker, kErrorMarkerBit
// for kErrorMarker.
inline constexpr unsigned kStatusMarkerBit = 1;
inline constexpr unsigned kErrorMarkerBit = 2;
unsigned RecordMarkerKinds(const LogRecordFieldViews& fields);

// Values of a run of samples folded together, as one pixel column of a wide view shows them.
struct LogSampleRun {
    double first = 0;
    double last = 0;
    double low = 0;
    double high = 0;
    bool empty = true; // no finite value
    // `later` follows this run.
    void Join(const LogSampleRun& later);
};

// Over the finite values of a channel.
struct LogChannelTotals {
    double maximum = 0;
    double minimum = 0;
    double sum = 0;
    int count = 0;
};

class LogChartSource {
  public:
    static constexpr int kOutlineRuns = 8192;
    static constexpr int kBookmarkEvery = 64;

    explicit LogChartSource(std::shared_ptr<const std::string> text);
    explicit LogChartSource(std::string text);
    // The source of `text`, exactly as the constructor above gives it, walking only the lines
    // where `text` differs from the text of `previous`.
    LogChartSource(std::shared_ptr<const std::string> text, const LogChartSource& previous);

    const std::string& text() const { return *text_; }
    int recordCount() const { return records_; }
    // The position NextLogRecord gives the last record (1-based, of its "#"); 0 without records.
    std::size_t lastRecordPosition() const { return lastPosition_; }

    // Records first..last (1-based, clamped to the log) in order: their number, sample and
    // markers.
    using RecordVisitor =
        std::function<void(int number, const LogSample& sample, const LogRecordFieldViews& fields)>;
    void Read(int first, int last, const RecordVisitor& visit) const;

    LogChannelTotals totals(int channel) const;

    // Records first..last of a channel folded together, from the outline: the runs that hold
    // them, so up to a run's length of neighbouring records on either side count as well.
    LogSampleRun Outline(int channel, int first, int last) const;
    // The marker bits of the same runs.
    unsigned OutlineMarkerKinds(int first, int last) const;
    // Records per run of the outline, as the runs are made (a run next to lines walked again may
    // hold fewer).
    int recordsPerRun() const { return perRun_; }
    int outlineRuns() const { return static_cast<int>(outline_.size()); }
    // The records the making of this source walked: all of them for a fresh walk, those of the
    // changed lines (and the run they touch) when made from a previous source.
    int recordsWalked() const { return walked_; }

  private:
    using ChannelValues = std::array<double, kLogChannelCount>;
    struct Bookmark {
        std::size_t from = 0; // the scanner, started here, finds record `number` next
        int number = 1;
    };
    // Records firstRecord .. firstRecord + records - 1, folded per channel.
    struct OutlineRun {
        int firstRecord = 1;
        int records = 0;
        ChannelValues first{};
        ChannelValues last{};
        ChannelValues low{};
        ChannelValues high{};
        ChannelValues sums{};
        std::array<int, kLogChannelCount> counts{};
        unsigned filled = 0; // bit c: channel c has a finite value in the run
        std::uint8_t markerKinds = 0;
    };

    // Walks records from `from` (the scanner's start), numbering them from `number`, while
    // their "#" stands before `end`; appends runs of at most perRun_ records and bookmarks.
    void Walk(std::size_t from, int number, std::size_t end);
    void Add(std::size_t position, const LogRecordFieldViews& fields);
    void AddToRun(OutlineRun& run, const LogSample& sample);
    static void JoinRuns(OutlineRun& run, const OutlineRun& later);
    void HalveOutline();
    void SumTotals();
    // The index of the run that holds record `number`.
    std::size_t RunOf(int number) const;
    // Outline runs [first, last] for records first..last, clamped.
    std::pair<std::size_t, std::size_t> RunsOf(int first, int last) const;
    // The last bookmark at or before record `number`.
    const Bookmark& BookmarkBefore(int number) const;

    std::shared_ptr<const std::string> text_;
    int records_ = 0;
    std::size_t lastPosition_ = 0;
    std::vector<Bookmark> bookmarks_;
    std::vector<OutlineRun> outline_;
    int perRun_ = 1;
    ChannelValues lastSample_{}; // the last finite value of each channel, for the open run
    std::array<LogChannelTotals, kLogChannelCount> totals_{};
    int walked_ = 0;
};

} // namespace kv
