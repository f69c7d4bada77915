#include "logging/log_scan.h"

#include "logging/log_text.h"

#include <algorithm>

namespace kv {

namespace {

constexpr std::string_view kRecordEnds = "'\r\n";

} // namespace

LogRecordMatch NextLogRecord(std::string_view text, std::size_t position) {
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
            end = text.find_first_of(kRecordEnds, hash + 1);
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
        return {hash + 1, std::string(text.substr(hash, end - hash))};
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

bool IsCompleteLogRecord(std::string_view line) {
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) >=
           kLogRecordTabCount;
}

} // namespace kv
