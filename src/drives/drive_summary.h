// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the list of recorded drives shows of each: when it started, how long it ran, its
// frames, the peak speed, the load and AFR ranges and the sensor faults seen. A summary is
// made once per file and kept while the file stays as it was (name, size and time of its last
// write), so a folder of long drives is read once.

#include "core/date_format.h"
#include "logging/drive_frames.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

struct DriveSummary {
    std::int64_t durationMs = 0; // the recording's length, its first entry to its last
    std::size_t frames = 0;
    std::int16_t peakRpm = 0;
    std::int16_t loadMin = 0, loadMax = 0;
    float afrMin = 0, afrMax = 0; // NaN when no frame had an AFR
    std::uint8_t faults = 0;      // sensor fault bits 0..5 set in any frame
    bool tornEnd = false;
    std::size_t damagedLines = 0;
};

DriveSummary SummariseDrive(const DriveFrames& frames);

// "0:42", "12:05", "1:02:03".
std::string DurationText(std::int64_t ms);
// With tenths of a second: "0:42.3", "1:02:03.0".
std::string StretchTimeText(std::int64_t ms);
// "-10 .. 8"; "" without frames.
std::string LoadRangeText(const DriveSummary& summary);
// "11.8 .. 16.2"; "" when no frame had an AFR.
std::string AfrRangeText(const DriveSummary& summary);
// The sensors that reported a fault, "RPM, WAT"; "none".
std::string FaultsText(std::uint8_t faults);

// The start (UTC) a recording's file name gives: "2026-12-13_18-42-07Z.kvlink" (also with
// "-2" before the suffix); nothing for another name.
std::optional<std::time_t> DriveStartOfName(std::string_view name);
// The local date and time of a moment.
DateTime LocalDateTimeOf(std::time_t utc);
// "2026-12-13 19:42:07".
std::string DriveDateTimeText(const DateTime& at);

// Summaries of the files of a folder, each made once while the file stays the same.
class DriveSummaryCache {
  public:
    const DriveSummary* Find(const std::string& name, std::uint64_t bytes,
                             std::int64_t modified) const;
    void Put(const std::string& name, std::uint64_t bytes, std::int64_t modified,
             const DriveSummary& summary);
    void Forget(const std::string& name) { entries_.erase(name); }

  private:
    struct Entry {
        std::uint64_t bytes = 0;
        std::int64_t modified = 0;
        DriveSummary summary;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

} // namespace kv
