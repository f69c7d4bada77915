// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/csv_label_cell.h"

#include "core/text.h"

namespace kv {

std::string CsvLabelCell(std::string_view label) {
    const std::string_view text = TrimBlanks(label);
    // "-5 Hg" comes back bare; "1,5" becomes "\"1,5\"".
    if (text.find_first_of(",\";\t") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    // Each quote is written twice, so a"b is written as "a""b".
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    quoted += '"';
    return quoted;
}

} // namespace kv
