// SPDX-License-Identifier: GPL-3.0-or-later
#include "logging/log_chart_source.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace kv {

namespace {

constexpr unsigned kAllChannels = (1u << kLogChannelCount) - 1;

} // namespace

LogSample RecordSample(const LogRecordFieldViews& fields) {
    LogSample sample{};
    for (int k = 0; k < kLogChannelCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        sample[i] = fields[i].empty() ? 0.0 : RecordFieldValue(k, fields[i]);
    }
    return sample;
}

std::vector<LogMarker> RecordMarkers(const LogRecordFieldViews& fields) {
    std::vector<LogMarker> markers = StampMarkers(fields[11], ".");
    for (const LogMarker& marker : StampMarkers(".", fields[12])) {
        markers.push_back(marker);
    }
    return markers;
}

// The rules of StampMarkers, without building the markers: a walk over millions of records
// asks this of each.
unsigned RecordMarkerKinds(const LogRecordFieldViews& fields) {
    unsigned kinds = 0;
    if (fields[11].size() >= 3) {
        kinds |= kStatusMarkerBit;
    }
    if (fields[12].size() > 2) {
        kinds |= kErrorMarkerBit;
    }
    return kinds;
}

void LogSampleRun::Join(const LogSampleRun& later) {
    if (later.empty) {
        return;
    }
    if (empty) {
        *this = later;
        return;
    }
    last = later.last;
    low = std::min(low, later.low);
    high = std::max(high, later.high);
}

LogChartSource::LogChartSource(std::string text)
    : LogChartSource(std::make_shared<const std::string>(std::move(text))) {}

LogChartSource::LogChartSource(std::shared_ptr<const std::string> text) : text_(std::move(text)) {
    outline_.reserve(kOutlineRuns);
    Walk(0, 1, std::string::npos);
    SumTotals();
}

namespace {

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// Bytes the two texts share at their starts, compared a block at a time.
std::size_t CommonPrefix(std::string_view a, std::string_view b) {
    constexpr std::size_t kBlock = 4096;
    const std::size_t limit = std::min(a.size(), b.size());
    std::size_t n = 0;
    while (n + kBlock <= limit && std::memcmp(a.data() + n, b.data() + n, kBlock) == 0) {
        n += kBlock;
    }
    while (n < limit && a[n] == b[n]) {
        ++n;
    }
    return n;
}

// Bytes the two texts share at their ends, at most `limit`.
std::size_t CommonSuffix(std::string_view a, std::string_view b, std::size_t limit) {
    constexpr std::size_t kBlock = 4096;
    std::size_t n = 0;
    while (n + kBlock <= limit && std::memcmp(a.data() + a.size() - n - kBlock,
                                              b.data() + b.size() - n - kBlock, kBlock) == 0) {
        n += kBlock;
    }
    while (n < limit && a[a.size() - 1 - n] == b[b.size() - 1 - n]) {
        ++n;
    }
    return n;
}

} // namespace

// The records of the old text fall in three parts: those whose "#" stands before the first
// changed line (kept as they are), those in the changed lines (walked again in the new text),
// and those after (kept, moved by the change in length and in number). The parts are widened
// to whole outline runs, so that every run is either taken over or made anew.
LogChartSource::LogChartSource(std::shared_ptr<const std::string> text,
                               const LogChartSource& previous)
    : text_(std::move(text)) {
    const std::string& before = previous.text();
    const std::string& after = *text_;
    const std::size_t prefix = CommonPrefix(before, after);
    const std::size_t suffix =
        CommonSuffix(before, after, std::min(before.size(), after.size()) - prefix);
    perRun_ = previous.perRun_;
    if (prefix == before.size() && prefix == after.size()) {
        records_ = previous.records_;
        lastPosition_ = previous.lastPosition_;
        bookmarks_ = previous.bookmarks_;
        outline_ = previous.outline_;
        totals_ = previous.totals_;
        return;
    }
    // The changed lines: from the start of the line of the first changed byte to the line break
    // at or after the last one (in both texts alike, as it stands in the shared end).
    std::size_t lineStart = prefix;
    while (lineStart > 0 && !IsLineBreak(before[lineStart - 1])) {
        --lineStart;
    }
    std::size_t oldEnd = before.size() - suffix;
    while (oldEnd < before.size() && !IsLineBreak(before[oldEnd])) {
        ++oldEnd;
    }
    const std::ptrdiff_t shift =
        static_cast<std::ptrdiff_t>(after.size()) - static_cast<std::ptrdiff_t>(before.size());
    const auto moved = [shift](std::size_t position) {
        return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(position) + shift);
    };

    // The old records before the changed lines (1..keptHead), and those up to their end
    // (keptHead + 1..changedEnd), counted from the last bookmark before the changed lines.
    int keptHead = 0;
    int changedEnd = 0;
    {
        const auto mark =
            std::upper_bound(previous.bookmarks_.begin(), previous.bookmarks_.end(), lineStart,
                             [](std::size_t at, const Bookmark& b) { return at < b.from; });
        std::size_t from = 0;
        int number = 0;
        if (mark != previous.bookmarks_.begin()) {
            from = (mark - 1)->from;
            number = (mark - 1)->number - 1;
        }
        keptHead = number;
        for (;;) {
            const LogRecordView record = NextLogRecordView(before, from);
            if (record.position == 0 || record.position - 1 >= oldEnd) {
                break;
            }
            ++number;
            if (record.position - 1 < lineStart) {
                keptHead = number;
            }
            from = record.position;
        }
        changedEnd = number;
    }

    // Whole runs: the head keeps the runs that end at or before keptHead, the tail those that
    // start after changedEnd.
    std::size_t headRuns = 0;
    while (headRuns < previous.outline_.size() &&
           previous.outline_[headRuns].firstRecord + previous.outline_[headRuns].records - 1 <=
               keptHead) {
        ++headRuns;
    }
    std::size_t tailRuns = headRuns;
    while (tailRuns < previous.outline_.size() &&
           previous.outline_[tailRuns].firstRecord <= changedEnd) {
        ++tailRuns;
    }
    const int walkFirst = headRuns == 0 ? 1
                                        : previous.outline_[headRuns - 1].firstRecord +
                                              previous.outline_[headRuns - 1].records;
    const int tailFirst = tailRuns < previous.outline_.size()
                              ? previous.outline_[tailRuns].firstRecord
                              : previous.records_ + 1;

    // Where the walk starts: just past the "#" of the record before walkFirst (all before the
    // changed lines, so the same in both texts).
    std::size_t walkFrom = 0;
    {
        const Bookmark& mark = previous.BookmarkBefore(walkFirst);
        std::size_t from = mark.from;
        for (int number = mark.number; number < walkFirst; ++number) {
            from = NextLogRecordView(before, from).position;
        }
        walkFrom = from;
    }
    // Where it ends: at the "#" of the first record of the tail, moved. That record's line and
    // all after it are the same in both texts.
    std::size_t walkEnd = std::string::npos;
    if (tailFirst <= previous.records_) {
        const Bookmark& mark = previous.BookmarkBefore(tailFirst);
        std::size_t from = mark.from;
        for (int number = mark.number; number < tailFirst; ++number) {
            from = NextLogRecordView(before, from).position;
        }
        walkEnd = moved(NextLogRecordView(before, from).position - 1);
    }

    // The head, as it was.
    bookmarks_.reserve(previous.bookmarks_.size() + 16);
    for (const Bookmark& b : previous.bookmarks_) {
        if (b.number < walkFirst) {
            bookmarks_.push_back(b);
        }
    }
    outline_.reserve(std::max<std::size_t>(kOutlineRuns, previous.outline_.size()) + 1);
    outline_.assign(previous.outline_.begin(),
                    previous.outline_.begin() + static_cast<std::ptrdiff_t>(headRuns));
    records_ = walkFirst - 1;
    if (records_ > 0) {
        lastPosition_ = walkFrom;
    }

    // The changed lines, walked in the new text.
    Walk(walkFrom, walkFirst, walkEnd);

    // The tail, moved along.
    if (tailFirst <= previous.records_) {
        const int renumber = records_ + 1 - tailFirst;
        bookmarks_.push_back({walkEnd, records_ + 1}); // the scanner finds the "#" there
        for (const Bookmark& b : previous.bookmarks_) {
            if (b.number > tailFirst) { // after the first record of the tail, so in the shared end
                bookmarks_.push_back({moved(b.from), b.number + renumber});
            }
        }
        for (std::size_t i = tailRuns; i < previous.outline_.size(); ++i) {
            OutlineRun run = previous.outline_[i];
            run.firstRecord += renumber;
            outline_.push_back(run);
        }
        records_ = previous.records_ + renumber;
        lastPosition_ = moved(previous.lastPosition_);
    }
    while (outline_.size() > static_cast<std::size_t>(kOutlineRuns)) {
        HalveOutline();
    }
    SumTotals();
}

void LogChartSource::Walk(std::size_t from, int number, std::size_t end) {
    const std::string& text = *text_;
    bool opened = false; // the last run is this walk's (the first record walked opens one)
    for (;;) {
        const LogRecordView record = NextLogRecordView(text, from);
        if (record.position == 0 || record.position - 1 >= end) {
            break;
        }
        if (!opened || (number - 1) % kBookmarkEvery == 0) {
            bookmarks_.push_back({from, number});
        }
        if (!opened || outline_.back().records == perRun_) {
            if (opened) {
                outline_.back().last = lastSample_;
            }
            if (outline_.size() == static_cast<std::size_t>(kOutlineRuns)) {
                HalveOutline();
            }
            outline_.emplace_back();
            outline_.back().firstRecord = number;
            opened = true;
        }
        Add(record.position, LogRecordFields(record.line));
        from = record.position;
        ++number;
    }
    if (opened) {
        outline_.back().last = lastSample_;
    }
}

void LogChartSource::Add(std::size_t position, const LogRecordFieldViews& fields) {
    ++records_;
    ++walked_;
    lastPosition_ = position;
    OutlineRun& run = outline_.back();
    ++run.records;
    run.markerKinds = static_cast<std::uint8_t>(run.markerKinds | RecordMarkerKinds(fields));
    AddToRun(run, RecordSample(fields));
}

void LogChartSource::AddToRun(OutlineRun& run, const LogSample& sample) {
    bool finite = true;
    for (double v : sample) {
        finite = finite && std::isfinite(v);
    }
    if (finite && (run.filled == kAllChannels || run.filled == 0)) {
        // The usual record: every value a number, added to all channels at once.
        if (run.filled == 0) {
            run.first = run.low = run.high = sample;
            run.filled = kAllChannels;
        }
        double* __restrict low = run.low.data();
        double* __restrict high = run.high.data();
        double* __restrict sums = run.sums.data();
        int* __restrict counts = run.counts.data();
        double* __restrict last = lastSample_.data();
        const double* __restrict values = sample.data();
        for (std::size_t c = 0; c < sample.size(); ++c) {
            low[c] = std::min(low[c], values[c]);
            high[c] = std::max(high[c], values[c]);
            sums[c] += values[c];
            ++counts[c];
            last[c] = values[c];
        }
        return;
    }
    for (std::size_t c = 0; c < sample.size(); ++c) {
        const double v = sample[c];
        if (!std::isfinite(v)) {
            continue; // a number too long to hold (NumericValue gives infinity)
        }
        const unsigned bit = 1u << c;
        if ((run.filled & bit) == 0) {
            run.first[c] = run.low[c] = run.high[c] = v;
            run.filled |= bit;
        }
        run.low[c] = std::min(run.low[c], v);
        run.high[c] = std::max(run.high[c], v);
        run.sums[c] += v;
        ++run.counts[c];
        lastSample_[c] = v;
    }
}

void LogChartSource::JoinRuns(OutlineRun& run, const OutlineRun& later) {
    for (std::size_t c = 0; c < run.first.size(); ++c) {
        const unsigned bit = 1u << c;
        if ((later.filled & bit) == 0) {
            continue;
        }
        if ((run.filled & bit) == 0) {
            run.first[c] = later.first[c];
            run.low[c] = later.low[c];
            run.high[c] = later.high[c];
        }
        run.last[c] = later.last[c];
        run.low[c] = std::min(run.low[c], later.low[c]);
        run.high[c] = std::max(run.high[c], later.high[c]);
        run.sums[c] += later.sums[c];
        run.counts[c] += later.counts[c];
    }
    run.records += later.records;
    run.filled |= later.filled;
    run.markerKinds = static_cast<std::uint8_t>(run.markerKinds | later.markerKinds);
}

// Runs twice as long: each pair of runs becomes one.
void LogChartSource::HalveOutline() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < outline_.size(); i += 2) {
        OutlineRun joined = outline_[i];
        if (i + 1 < outline_.size()) {
            JoinRuns(joined, outline_[i + 1]);
        }
        outline_[kept++] = joined;
    }
    outline_.resize(kept);
    perRun_ *= 2;
}

void LogChartSource::SumTotals() {
    for (std::size_t c = 0; c < totals_.size(); ++c) {
        LogChannelTotals& totals = totals_[c];
        totals = {};
        for (const OutlineRun& run : outline_) {
            if ((run.filled & (1u << c)) == 0) {
                continue;
            }
            totals.maximum =
                totals.count == 0 ? run.high[c] : std::max(totals.maximum, run.high[c]);
            totals.minimum = totals.count == 0 ? run.low[c] : std::min(totals.minimum, run.low[c]);
            totals.sum += run.sums[c];
            totals.count += run.counts[c];
        }
    }
}

const LogChartSource::Bookmark& LogChartSource::BookmarkBefore(int number) const {
    static const Bookmark kStart{};
    const auto after = std::upper_bound(bookmarks_.begin(), bookmarks_.end(), number,
                                        [](int n, const Bookmark& b) { return n < b.number; });
    return after == bookmarks_.begin() ? kStart : *(after - 1);
}

void LogChartSource::Read(int first, int last, const RecordVisitor& visit) const {
    first = std::max(first, 1);
    last = std::min(last, records_);
    if (first > last) {
        return;
    }
    const Bookmark& mark = BookmarkBefore(first);
    std::size_t from = mark.from;
    for (int number = mark.number; number <= last; ++number) {
        const LogRecordView record = NextLogRecordView(*text_, from);
        if (record.position == 0) {
            return; // cannot happen: the text is the one counted
        }
        from = record.position;
        if (number >= first) {
            const LogRecordFieldViews fields = LogRecordFields(record.line);
            visit(number, RecordSample(fields), fields);
        }
    }
}

LogChannelTotals LogChartSource::totals(int channel) const {
    return totals_.at(static_cast<std::size_t>(channel));
}

std::size_t LogChartSource::RunOf(int number) const {
    const auto after =
        std::upper_bound(outline_.begin(), outline_.end(), number,
                         [](int n, const OutlineRun& run) { return n < run.firstRecord; });
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, after - outline_.begin() - 1));
}

std::pair<std::size_t, std::size_t> LogChartSource::RunsOf(int first, int last) const {
    first = std::max(first, 1);
    last = std::min(last, records_);
    if (first > last || outline_.empty()) {
        return {1, 0};
    }
    return {RunOf(first), RunOf(last)};
}

LogSampleRun LogChartSource::Outline(int channel, int first, int last) const {
    const auto c = static_cast<std::size_t>(channel);
    if (c >= static_cast<std::size_t>(kLogChannelCount)) {
        throw std::out_of_range("log chart channel");
    }
    LogSampleRun folded;
    const auto [from, to] = RunsOf(first, last);
    for (std::size_t i = from; i <= to && i < outline_.size(); ++i) {
        const OutlineRun& run = outline_[i];
        if ((run.filled & (1u << c)) != 0) {
            folded.Join({run.first[c], run.last[c], run.low[c], run.high[c], false});
        }
    }
    return folded;
}

unsigned LogChartSource::OutlineMarkerKinds(int first, int last) const {
    unsigned kinds = 0;
    const auto [from, to] = RunsOf(first, last);
    for (std::size_t i = from; i <= to && i < outline_.size(); ++i) {
        kinds |= outline_[i].markerKinds;
    }
    return kinds;
}

} // namespace kv
