// SPDX-License-Identifier: GPL-3.0-or-later
#include "drives/drive_summary.h"

#include "core/numeric.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace kv {

namespace {

// Pads 0 to 9 with a leading zero, so 7 gives "07" and 42 stays "42"; negative numbers and numbers
// of 10 or more come back just as std::to_string writes them.
std::string Two(int n) {
    std::string text = std::to_string(n);
    if (n >= 0 && n < 10) {
        text.insert(text.begin(), '0');
    }
    return text;
}

// The whole number at `text[at, at + width)`, or -1.
int NumberAt(std::string_view text, std::size_t at, std::size_t width) {
    // The caller must keep at + width within text; DriveStartOfName checks the name's length
    // before any call.
    int value = 0;
    const char* first = text.data() + at;
    // Every one of the `width` characters must be taken by from_chars: "2026" at 0 with width 4
    // gives 2026, but "2a" stops after the "2" and gives -1.
    const auto [end, error] = std::from_chars(first, first + width, value);
    return error == std::errc() && end == first + width ? value : -1;
}

} // namespace

// One pass over the frames finds the peak RPM, the load and AFR extremes and the OR of all fault
// bits; the counts, torn end and damaged lines are copied from the parsed recording.
DriveSummary SummariseDrive(const DriveFrames& frames) {
    DriveSummary summary;
    summary.durationMs = frames.endMs;
    summary.frames = frames.frames.size();
    summary.tornEnd = frames.tornEnd;
    summary.damagedLines = frames.damagedLines;
    // AFR extremes start at +infinity and -infinity, so afrMin <= afrMax after the loop only if at
    // least one frame had a non-NaN AFR.
    float afrMin = std::numeric_limits<float>::infinity();
    float afrMax = -afrMin;
    // Load extremes start at the opposite ends of int16; they are copied into the summary only
    // when there were frames, else both stay 0.
    std::int16_t loadMin = std::numeric_limits<std::int16_t>::max();
    std::int16_t loadMax = std::numeric_limits<std::int16_t>::min();
    unsigned faults = 0;
    for (const DriveFrame& f : frames.frames) {
        // peakRpm starts at the summary's 0, so a drive whose RPM values are all below 0 shows 0.
        summary.peakRpm = std::max(summary.peakRpm, f.rpm);
        loadMin = std::min(loadMin, f.load);
        loadMax = std::max(loadMax, f.load);
        if (!std::isnan(f.afr)) {
            afrMin = std::min(afrMin, f.afr);
            afrMax = std::max(afrMax, f.afr);
        }
        faults |= f.faults;
    }
    if (!frames.frames.empty()) {
        summary.loadMin = loadMin;
        summary.loadMax = loadMax;
    }
    // With no AFR seen, afrMin is +inf and afrMax is -inf, so the test fails and both become NaN,
    // which AfrRangeText reads as "no AFR".
    const bool afr = afrMin <= afrMax;
    summary.afrMin = afr ? afrMin : std::numeric_limits<float>::quiet_NaN();
    summary.afrMax = afr ? afrMax : std::numeric_limits<float>::quiet_NaN();
    // Only sensor bits 0..5 are kept: an OR of 0xC3 is stored as 0x03.
    summary.faults = static_cast<std::uint8_t>(faults & 0x3F);
    return summary;
}

std::string DurationText(std::int64_t ms) {
    // Negative times count as 0, and milliseconds are cut to whole seconds: 3723999 ms is 3723 s,
    // that is h 1, m 2, s 3, giving "1:02:03"; 42500 ms has no hours and gives "0:42".
    const std::int64_t seconds = std::max<std::int64_t>(0, ms) / 1000;
    const int s = static_cast<int>(seconds % 60);
    const int m = static_cast<int>(seconds / 60 % 60);
    const std::int64_t h = seconds / 3600;
    return h > 0 ? std::to_string(h) + ":" + Two(m) + ":" + Two(s)
                 : std::to_string(m) + ":" + Two(s);
}

std::string StretchTimeText(std::int64_t ms) {
    // Tenths are cut, not rounded: 42370 ms is 423 tenths, so DurationText(42300) "0:42" plus ".3"
    // gives "0:42.3".
    const std::int64_t tenths = std::max<std::int64_t>(0, ms) / 100;
    return DurationText(tenths * 100) + "." + std::to_string(tenths % 10);
}

std::string LoadRangeText(const DriveSummary& summary) {
    // Without frames loadMin and loadMax are only the 0 defaults, so nothing is shown.
    if (summary.frames == 0) {
        return {};
    }
    return std::to_string(summary.loadMin) + " .. " + std::to_string(summary.loadMax);
}

std::string AfrRangeText(const DriveSummary& summary) {
    // NaN in afrMin is SummariseDrive's sign that no frame had an AFR.
    if (std::isnan(summary.afrMin)) {
        return {};
    }
    return FixedDecimal(summary.afrMin, 1) + " .. " + FixedDecimal(summary.afrMax, 1);
}

std::string FaultsText(std::uint8_t faults) {
    // In the order the fault name gives them priority.
    static constexpr std::array<std::pair<int, const char*>, 6> kSensors = {
        {{1, "RPM"}, {0, "MAP"}, {2, "TPS"}, {3, "WAT"}, {5, "BAT"}, {4, "AIR"}}};
    std::string text;
    // Names follow the table's priority order, not bit order: bits 1 and 3 (0x0A) give "RPM, WAT",
    // and bits 0 and 1 give "RPM, MAP".
    for (const auto& [bit, name] : kSensors) {
        if ((faults >> bit & 1) != 0) {
            text += (text.empty() ? "" : ", ") + std::string(name);
        }
    }
    return text.empty() ? "none" : text;
}

// The length test runs before any indexing, and everything after the 'Z' is ignored, so a "-2"
// before the suffix is accepted as well.
std::optional<std::time_t> DriveStartOfName(std::string_view name) {
    // 2026-12-13_18-42-07Z
    // 0123456789012345678901
    if (name.size() < 20 || name[4] != '-' || name[7] != '-' || name[10] != '_' ||
        name[13] != '-' || name[16] != '-' || name[19] != 'Z') {
        return std::nullopt;
    }
    std::tm utc{};
    const int year = NumberAt(name, 0, 4);
    const int month = NumberAt(name, 5, 2);
    const int day = NumberAt(name, 8, 2);
    const int hour = NumberAt(name, 11, 2);
    const int minute = NumberAt(name, 14, 2);
    const int second = NumberAt(name, 17, 2);
    // Each field must parse and lie in its range; a second of 60 is let through, and the day is
    // checked only against 1..31.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 60) {
        return std::nullopt;
    }
    // std::tm wants years since 1900 and months counted from 0.
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    // timegm reads the fields as UTC, where mktime would read them in the local time zone.
    return ::timegm(&utc);
}

// localtime_r breaks the moment down in the process's time zone; the year and month are turned
// back to the full year and a month counted from 1.
DateTime LocalDateTimeOf(std::time_t utc) {
    std::tm local{};
    ::localtime_r(&utc, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

// The year is written as it is; every other field gets two digits.
std::string DriveDateTimeText(const DateTime& at) {
    return std::to_string(at.year) + "-" + Two(at.month) + "-" + Two(at.day) + " " + Two(at.hour) +
           ":" + Two(at.minute) + ":" + Two(at.second);
}

// A hit needs both the size and the modification time to match what was stored, so a file changed
// since it was summarised gives nullptr; the pointer refers into the map entry for that name.
const DriveSummary* DriveSummaryCache::Find(const std::string& name, std::uint64_t bytes,
                                            std::int64_t modified) const {
    const auto found = entries_.find(name);
    if (found == entries_.end() || found->second.bytes != bytes ||
        found->second.modified != modified) {
        return nullptr;
    }
    return &found->second.summary;
}

void DriveSummaryCache::Put(const std::string& name, std::uint64_t bytes, std::int64_t modified,
                            const DriveSummary& summary) {
    // Overwrites any older entry for the name, so a summary of a file's previous state is dropped.
    entries_[name] = {bytes, modified, summary};
}

} // namespace kv
