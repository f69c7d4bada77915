// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/log_scan.h"

#include "formats/log_text.h"

#include <algorithm>

namespace kv {

namespace {

bool IsRecordEnd(char c) {
    return c == '\'' || c == '\r' || c == '\n';
}

// The first "'", CR or LF at or after `from`; npos when there is none.
std::size_t FindRecordEnd(std::string_view text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (IsRecordEnd(text[i])) {
            return i;
        }
    }
    return std::string_view::npos;
}

} // namespace

LogRecordMatch NextLogRecord(std::string_view text, std::size_t position) {
    const LogRecordView record = NextLogRecordView(text, position);
    return {record.position, std::string(record.line)};
}

LogRecordView NextLogRecordView(std::string_view text, std::size_t position) {
    std::size_t from = position; // 0-based index one past the previous "#"
    // The first record end after the "#" in hand. Every "#" before it shares it, so one search
    // serves a whole run of "#" and each character is looked at a bounded number of times.
    std::size_t end = 0;
    bool endKnown = false;
    while (from < text.size()) {
        const std::size_t hash = text.find('#', from);
        if (hash == std::string_view::npos) {
            return {};
        }
        if (!endKnown || hash > end) {
            end = FindRecordEnd(text, hash + 1);
            if (end == std::string_view::npos) {
                return {}; // no "'" and no line end after this "#": no record can follow
            }
            endKnown = true;
        }
        if (text[end] != '\'') {
            from = end + 1; // every "#" before this line end lacks its "'"
            continue;
        }
        if (end - hash > kMaxLogRecordLength) {
            from = std::max(hash + 1, end - kMaxLogRecordLength);
            continue;
        }
        return {hash + 1, text.substr(hash, end - hash)};
    }
    return {};
}

std::string LogRecordField(std::string_view line, int k) {
    if (k < 0) {
        return {};
    }
    std::size_t tab = std::string_view::npos;
    std::size_t from = 0;
    for (int i = 0; i <= k; ++i) {
        tab = line.find('\t', from);
        if (tab == std::string_view::npos) {
            return {};
        }
        from = tab + 1;
    }
    const std::size_t next = line.find('\t', from);
    if (next == std::string_view::npos) {
        return {};
    }
    return std::string(line.substr(tab, next - tab));
}

LogRecordFieldViews LogRecordFields(std::string_view line) {
    LogRecordFieldViews fields{};
    // Field k runs from the (k+1)-th Tab up to, not including, the (k+2)-th.
    std::size_t tab = line.find('\t');
    for (std::string_view& field : fields) {
        if (tab == std::string_view::npos) {
            break;
        }
        const std::size_t next = line.find('\t', tab + 1);
        if (next == std::string_view::npos) {
            break;
        }
        field = line.substr(tab, next - tab);
        tab = next;
    }
    return fields;
}

bool IsCompleteLogRecord(std::string_view line) {
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) >=
           kLogRecordTabCount;
}

} // namespace kv
