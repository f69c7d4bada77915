// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the drives of log texts: every record the scanner finds, and the date their blocks
// are stamped with.

#include "core/date_format.h"
#include "formats/log_scan.h"

#include <string_view>
#include <vector>

namespace kv::fuzz {

inline constexpr DateTime kFuzzNow{2026, 12, 13, 14, 5, 9};

// Every record the scanner finds, in order.
inline std::vector<LogRecordMatch> ScanLogRecords(std::string_view text) {
    std::vector<LogRecordMatch> records;
    for (LogRecordMatch r = NextLogRecord(text, 0); r.position != 0;
         r = NextLogRecord(text, r.position)) {
        records.push_back(r);
    }
    return records;
}

} // namespace kv::fuzz
