// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ECU log that reached the console's end, as the console decodes it for the logger.

#include "console_feed.h"
#include "formats/log_scan.h"
#include "logging/ecu_log.h"

#include <string>
#include <vector>

namespace kv::sim::test {

// The record lines of DecodeEcuLog over the console's EcuLogText, in order.
inline std::vector<std::string> DecodedEcuLogRecords(const ConsoleEnd& console) {
    const std::string log = DecodeEcuLog(console.state.receiver.EcuLogText, DateTime{});
    std::vector<std::string> records;
    for (LogRecordMatch m = NextLogRecord(log, 0); m.position != 0;
         m = NextLogRecord(log, m.position)) {
        records.push_back(m.line);
    }
    return records;
}

} // namespace kv::sim::test
