// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The block the ECU sends on page "L" (its own data log), through the ECU log decoder, and the
// decoded log through the record scanner and the CSV conversion the logger saves it with. The
// ECU log fuzz target and the replay test of its inputs drive it the same way.

#include "broken_rule.h"
#include "formats/log_scan.h"
#include "formats/log_text.h"
#include "log_records.h"
#include "logging/ecu_log.h"
#include "logging/log_csv.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace kv::fuzz {

inline std::string DriveEcuLog(std::string_view bytes) {
    BrokenRule rule;
    const std::string log = DecodeEcuLog(bytes, kFuzzNow);
    const std::string header = BuildLogHeader(LogRecorder::EcuLog, kFuzzNow);
    if (!rule.Check(log.starts_with(header), "the decoded log starts with the ECU title block")) {
        return rule.Text();
    }
    const std::vector<LogRecordMatch> sent = ScanLogRecords(bytes);
    const std::vector<LogRecordMatch> decoded =
        ScanLogRecords(std::string_view(log).substr(header.size()));
    rule.Check(decoded.size() == sent.size(), "every record the ECU sent becomes one record");
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const std::string& line = decoded[i].line;
        rule.Check(line.starts_with("# " + std::to_string(i + 1) + "\t"),
                   "the records are numbered from 1 in the order the ECU sent them");
        rule.Check(std::count(line.begin(), line.end(), '\t') ==
                       static_cast<std::ptrdiff_t>(kLogRecordTabCount),
                   "a decoded record has exactly its 13 fields");
    }
    // The logger charts and saves the decoded log like any other: every record is complete.
    const LogCsv csv = LogTextToCsv(log);
    rule.Check(csv.records == sent.size() && csv.skipped == 0,
               "every decoded record becomes a row of the CSV");
    return rule.Text();
}

} // namespace kv::fuzz
