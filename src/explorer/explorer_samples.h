// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The samples of the log explorer: every record of a source (a *.KVL log, the current log, a
// stretch of a recorded drive) becomes one sample of every field of the log record, stored
// column by column (one vector of floats per field), so a million samples are drawn, filtered
// and counted without walking records again.
//
// A log's records are found and read as the AFR analysis reads them (WalkLogRecords,
// LogPointOfRecord: the one record scanner); a record that is no whole record (fewer than 13
// fields, no RPM or load) is skipped and counted as damaged for its source.

#include "analysis/range_conditions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct SampleColumns {
    // One vector per SampleField; NaN where a sample has no value of that field (a field that
    // is no number, Time in a log).
    std::array<std::vector<float>, kSampleFieldCount> values;
    std::vector<std::uint8_t> status;   // StatusFlag bits of the status word (or bytes)
    std::vector<std::uint8_t> afrWhole; // 1 when the whole AFR text is its number
    std::vector<std::uint32_t> fault;   // index into `faults`
    std::vector<std::string> faults;    // the distinct fault texts; [0] is ""

    std::size_t size() const { return status.size(); }
    const std::vector<float>& Column(SampleField field) const {
        return values[static_cast<std::size_t>(field)];
    }
    float Value(SampleField field, std::size_t i) const { return Column(field)[i]; }
    const std::string& FaultText(std::size_t i) const { return faults[fault[i]]; }
    void Reserve(std::size_t count);
    // Appends one sample; `values` in SampleField order.
    void Add(const std::array<float, kSampleFieldCount>& sample, std::uint8_t statusFlags,
             bool wholeAfr, std::string_view faultText);
};

enum class SourceKind : std::uint8_t { LogFile, CurrentLog, Drive };

struct ExplorerSource {
    SourceKind kind = SourceKind::LogFile;
    std::string name; // as the sources list shows it: the file name, "Current log", ...
    std::string path; // the file, for a log file
    // The log text the samples came from (a drive's stretch written as a log), for the logger.
    std::string text;
    SampleColumns samples;
    std::size_t records = 0; // records found, damaged ones included
    std::size_t damaged = 0; // records skipped as no whole record
    // The samples carry the ECU's status bits (the ECU's own log, a recorded drive).
    bool ecuStatus = false;
};

// The samples of a log text. Record is the record's place among the records the scanner finds
// (the logger chart's sample number); Time is NaN.
ExplorerSource SourceFromLogText(SourceKind kind, std::string name, std::string text);

} // namespace kv
