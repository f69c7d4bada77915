// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare/map_compare.h"

#include "core/text_file.h"
#include "maps/map_dump.h"
#include "maps/map_text.h"

#include <cctype>
#include <cmath>
#include <vector>

namespace kv {

namespace {

// MapFromDump drops one ETX after the trailing line ends, and MapFromMapText drops one at the end
// of each line.
constexpr char kEtx = '\x03';
constexpr std::size_t kDumpLength = kMapSize * kMapRowLength; // 1280

// Splits at CR, LF or CR LF, a pair counting as one break; "a\r\nb\n" gives "a", "b" and a last
// empty line, since a break at the very end still starts a line.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// The header the console writes above a map: "Korvadyne RQ Maps - ", "Korvadyne AFR Suggested
// Map - ", each followed by a Tab and the date.
bool IsHeaderLine(std::string_view line) {
    return line.starts_with("Korvadyne ") && line.find(" - ") != std::string_view::npos;
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Count and noun: 1 gives "1 row", 8 gives "8 rows".
std::string Plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Why `dump` (the map's characters, ETX and line ends already gone) has no map's layout, or
// nothing when it has one.
std::string LayoutFault(std::string_view dump) {
    if (dump.empty()) {
        return "it holds no map";
    }
    // A wrong length is told in whole rows and the rest: 645 characters read as 8 rows of 80
    // characters and 5 characters more.
    if (dump.size() != kDumpLength) {
        const std::size_t rows = dump.size() / kMapRowLength;
        const std::size_t rest = dump.size() % kMapRowLength;
        std::string what = "its map has " + Plural(rows, "row", "rows") + " of 80 characters";
        if (rest != 0) {
            what += " and " + Plural(rest, "character", "characters") + " more";
        }
        return what + "; a map has 16 rows of 80 characters";
    }
    for (int row = 1; row <= kMapSize; ++row) {
        for (int column = 1; column <= kMapSize; ++column) {
            const std::size_t first =
                static_cast<std::size_t>((row - 1) * kMapRowLength + (column - 1) * kMapCellLength);
            const std::string_view cell = dump.substr(first, kMapCellLength);
            // A cell starting with "=" has no value and is not checked further.
            if (cell[0] == '=') {
                continue;
            }
            // The cell's second to fifth characters must be digits; its first is only tested for
            // "=".
            if (!IsDigit(cell[1]) || !IsDigit(cell[2]) || !IsDigit(cell[3]) || !IsDigit(cell[4])) {
                return "row " + std::to_string(row) + ", column " + std::to_string(column) +
                       " reads \"" + std::string(cell) +
                       "\": a map cell is a blank and four digits, or \"=\" for no value";
            }
        }
    }
    return {};
}

} // namespace

MapReading MapFromDump(std::string_view dump) {
    // Trailing line ends go first, then a single ETX, so a dump ending in ETX, CR, LF comes out
    // bare; an ETX with other text after it stays and fails the length check.
    while (!dump.empty() && (dump.back() == '\r' || dump.back() == '\n')) {
        dump.remove_suffix(1);
    }
    if (!dump.empty() && dump.back() == kEtx) {
        dump.remove_suffix(1);
    }
    if (std::string fault = LayoutFault(dump); !fault.empty()) {
        return {std::nullopt, std::move(fault)};
    }
    // Value-initialised, so every cell starts empty, and a "=" cell stays empty by the early
    // return below.
    CompareMap map{};
    ForEachCompareCell([&](CellPosition cell) {
        // The grids read a row from the left; the dump's own numbering counts from the right.
        const std::size_t first = static_cast<std::size_t>((cell.row - 1) * kMapRowLength +
                                                           (cell.column - 1) * kMapCellLength);
        if (dump[first] == '=') {
            return;
        }
        const double value = MapCellValue(dump, cell.row, kMapSize + 1 - cell.column);
        // Rounded to the nearest hundredth rather than truncated, so a cell read as 7.2499...
        // still gives 725, not 724.
        CellOf(map, cell) = static_cast<int>(std::lround(value * 100));
    });
    return {map, {}};
}

MapReading MapFromMapText(std::string_view text) {
    const std::vector<std::string_view> lines = Lines(text);
    std::size_t first = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Only the first header line counts; it and every line above it, notes included, are
        // dropped. With no header, first stays 0 and every line is kept.
        if (IsHeaderLine(lines[i])) {
            first = i + 1;
            break;
        }
    }
    std::string dump;
    for (std::size_t i = first; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        // An ETX ending a line is cut so it does not join the map's characters; blank lines add
        // nothing to the joined dump.
        if (!line.empty() && line.back() == kEtx) {
            line.remove_suffix(1);
        }
        dump += line;
    }
    return MapFromDump(dump);
}

MapReading MapFromFile(const std::filesystem::path& path) {
    std::string text;
    try {
        text = ReadMapFile(path);
    } catch (const FileError& error) {
        // "cannot read PATH: why" -> "why": the caller names the file.
        std::string what = error.what();
        // Everything up to and including "PATH: " is cut; a message without that marker is kept
        // whole.
        const std::string marker = path.string() + ": ";
        if (const std::size_t at = what.find(marker); at != std::string::npos) {
            what = what.substr(at + marker.size());
        }
        return {std::nullopt, "it cannot be read: " + what};
    }
    return MapFromMapText(text);
}

// Each digit by its place, two before the point and two after: 725 gives 0, 7, 2 and 5, so
// "07.25".
std::string CellValueText(std::optional<int> hundredths) {
    if (!hundredths) {
        return "--.--";
    }
    const int value = *hundredths;
    std::string text;
    text += static_cast<char>('0' + value / 1000 % 10);
    text += static_cast<char>('0' + value / 100 % 10);
    text += '.';
    text += static_cast<char>('0' + value / 10 % 10);
    text += static_cast<char>('0' + value % 10);
    return text;
}

} // namespace kv
