// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A strict RFC 4180 reader for the tests: rows end in CR LF, a quoted cell doubles its quotes,
// and anything else (a bare quote inside a cell, a lone CR or LF) makes the text invalid.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::testing {

using CsvRows = std::vector<std::vector<std::string>>;

inline std::optional<CsvRows> ReadCsv(std::string_view text) {
    CsvRows rows;
    std::vector<std::string> row;
    std::string cell;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= text.size()) {
                    return std::nullopt; // quote never closed
                }
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += text[i++];
            }
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                if (text[i] == '"') {
                    return std::nullopt;
                }
                cell += text[i++];
            }
        }
        if (i < text.size() && text[i] == ',') {
            row.push_back(std::move(cell));
            cell.clear();
            ++i;
        } else if (text.substr(i, 2) == "\r\n") {
            row.push_back(std::move(cell));
            cell.clear();
            rows.push_back(std::move(row));
            row.clear();
            i += 2;
        } else {
            return std::nullopt; // lone CR or LF, text after a closing quote, or no line end
        }
    }
    if (!row.empty() || !cell.empty()) {
        return std::nullopt;
    }
    return rows;
}

} // namespace kv::testing
