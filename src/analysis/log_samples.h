// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// AFR samples from a data log (a *.KVL file or LogBuffer): every record found by the one record
// scanner gives its RPM, load, throttle, water, status and AFR; each goes to the cell of the
// nearest RPM site and the nearest load label of the axes in force. Records are parsed once,
// and placed again whenever the axes change.

#include "analysis/afr_sample.h"
#include "analysis/analysis_axes.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace kv {

struct LogPoint {
    float rpm = 0;
    float load = 0; // signed scale: " Hg" negative, "psi" positive
    float tps = 0;
    std::int16_t water = 0;
    std::uint8_t status = 0;    // StatusFlag bits of the Status field
    bool ecuStatusWord = false; // the Status field holds a word only the ECU's log writes
    float afr = kNoAfr;
    bool afrWhole = false;
};

struct ParsedLog {
    std::vector<LogPoint> points; // one per usable record, in the log's order
    // Records: every line that begins with "#", and any other record the scanner finds that
    // gives a point.
    std::size_t records = 0;
    // Of those, skipped: a line that begins a record but is no whole record (no closing "'",
    // fewer than 13 fields, no RPM or load).
    std::size_t damaged = 0;
    // The records carry the ECU's status words (the ECU's own log): DECEL and the other
    // status filters apply.
    bool ecuStatus = false;
};

// The load of a LOAD field as the logger writes it: " 08psi" is 8, "-10 Hg" and " 10 Hg" are
// -10, " 00" (before the first frame) is 0. Nothing for a field that is no number or has
// another unit.
std::optional<double> LogLoadValue(std::string_view field);

ParsedLog ParseAfrLog(std::string_view logText);

// Whether the text is the ECU's own log (its title), whose records carry the ECU's status words.
bool IsEcuLogText(std::string_view logText);

// The point of one record line as ParseAfrLog reads it: nothing for a record that is no whole
// record (fewer than 13 fields, no RPM or load).
std::optional<LogPoint> LogPointOfRecord(std::string_view line);

// The walk ParseAfrLog makes over a log text: `use` is called for every record the scanner
// finds, with its line, and says whether the record gave a sample. Counted as records: every
// line that begins with "#", and any other record that gave a sample; as damaged: those of the
// lines beginning with "#" that gave none (or that the scanner passed over). Every reader of a
// log's samples (the AFR analysis, the log explorer) walks and counts alike.
struct LogRecordCounts {
    std::size_t records = 0;
    std::size_t damaged = 0;
};
LogRecordCounts WalkLogRecords(std::string_view logText,
                               const std::function<bool(std::string_view line)>& use);

// One sample per point, in order; a change of cell between records starts the settling count
// anew, as a change of the live cell does.
std::vector<AfrSample> BinLog(const ParsedLog& log, const AnalysisAxes& axes);

} // namespace kv
