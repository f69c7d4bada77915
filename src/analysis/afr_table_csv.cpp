// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/afr_table_csv.h"

#include "analysis/csv_label_cell.h"
#include "core/numeric.h"
#include "core/picture_format.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/user_text_file.h"

#include <algorithm>
#include <vector>

namespace kv {

namespace {

using Row = std::vector<std::string_view>;

// Trims blanks, then strips one pair of outer quotes only when the cell both starts and ends with
// one, and trims again: ` " 14.7 " ` gives `14.7`. A lone `"` is too short to strip and stays.
// Doubled quotes inside are left as they are.
std::string_view Unquoted(std::string_view cell) {
    cell = TrimBlanks(cell);
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') {
        cell = TrimBlanks(cell.substr(1, cell.size() - 2));
    }
    return cell;
}

// The separator of a whole text: a semicolon or a Tab where it holds one (a decimal comma
// then belongs to a number), else a comma.
char SeparatorOf(std::string_view text) {
    // A semicolon is looked for before a Tab, so a text holding both is split at semicolons. The
    // choice is made once for the whole text and holds for every line.
    if (text.find(';') != std::string_view::npos) {
        return ';';
    }
    if (text.find('\t') != std::string_view::npos) {
        return '\t';
    }
    return ',';
}

// The cells of one line; empty cells at the end (a trailing separator) are dropped.
Row SplitCells(std::string_view line, char separator) {
    Row cells;
    std::size_t start = 0;
    // When no separator follows, `end` is npos, and `end - start` still reaches past the line's
    // end, so substr takes the rest of the line as the last cell. Separators inside quotes split
    // the cell all the same.
    while (true) {
        const std::size_t end = line.find(separator, start);
        cells.push_back(Unquoted(line.substr(start, end - start)));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // "14.7,14.7," gives two cells, not three. A blank line gives one empty cell, which is dropped
    // here too, so the row comes back empty.
    while (!cells.empty() && cells.back().empty()) {
        cells.pop_back();
    }
    return cells;
}

std::vector<Row> SplitRows(std::string_view text) {
    const char separator = SeparatorOf(text);
    std::vector<Row> rows;
    std::size_t start = 0;
    // `<=` lets a last line without a line end be read. A CR LF pair yields an empty line between
    // CR and LF, and its empty row is skipped below: "a\r\nb" gives the rows "a" and "b".
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        Row cells = SplitCells(text.substr(start, end - start), separator);
        if (!cells.empty()) {
            rows.push_back(std::move(cells));
        }
        start = end + 1;
    }
    return rows;
}

// "14,5" -> "14.5": one comma and no point is a decimal comma.
std::string WithDecimalPoint(std::string_view text) {
    std::string number(text);
    // Only a text without a point and with exactly one comma is changed: "14,5" becomes "14.5",
    // while "1,234.5" and "1,2,3" stay as they are.
    if (number.find('.') == std::string::npos &&
        std::count(number.begin(), number.end(), ',') == 1) {
        number[number.find(',')] = '.';
    }
    return number;
}

// Decides whether the first row is data: one cell that is no number, such as "RPM", makes it a
// label row.
bool AllNumbers(const Row& row) {
    for (const std::string_view cell : row) {
        if (!IsDecimalNumberText(WithDecimalPoint(cell))) {
            return false;
        }
    }
    return true;
}

} // namespace

AfrTable DefaultTargetTable() {
    return FilledCells(kDefaultTargetAfr);
}

std::optional<double> TableAfrOfText(std::string_view text) {
    // Trims before the decimal comma is turned, so " 14,5 " reads 14.5. The bounds are inclusive:
    // 1.0 and 99.9 pass, 0.9 and 100 do not.
    const std::string number = WithDecimalPoint(TrimBlanks(text));
    if (!IsDecimalNumberText(number)) {
        return std::nullopt;
    }
    const double value = NumericValue(number);
    if (value < kMinTableAfr || value > kMaxTableAfr) {
        return std::nullopt;
    }
    return value;
}

std::string AfrTableCsv(const AfrTable& table, const AnalysisAxes& axes) {
    // The header's first cell is the RPM column's caption; load labels go through CsvLabelCell so
    // a label holding a comma stays one cell.
    std::string csv = "RPM";
    for (const std::string& label : axes.columnLabels) {
        csv += ',';
        csv += CsvLabelCell(label);
    }
    csv += kCrLf;
    // Writes the rows in the order ParseAfrTableCsvWithReason reads them back, row 1 first, so a
    // saved table reloads cell for cell.
    for (int row = 1; row <= kAnalysisSize; ++row) {
        csv += CsvLabelCell(axes.rowLabels.at(static_cast<std::size_t>(row - 1)));
        for (int column = 1; column <= kAnalysisSize; ++column) {
            csv += ',';
            csv += ShortestDecimal(At(table, {row, column}));
        }
        csv += kCrLf;
    }
    return csv;
}

std::string WhyNotTableAfr(std::string_view text) {
    return "\"" + std::string(TrimBlanks(text)) + "\" is not an AFR from " +
           FormatPicture(kMinTableAfr, "0.0") + " to " + FormatPicture(kMaxTableAfr, "0.0");
}

AfrTableParse ParseAfrTableCsvWithReason(std::string_view text) {
    std::vector<Row> rows = SplitRows(text);
    if (rows.empty()) {
        return {std::nullopt, "the file is empty"};
    }
    // A 17-row text loses its first row even when that row is all numbers. With 16 rows the first
    // is dropped only if it holds a text, and 15 then remain, which fails the count below.
    if (!AllNumbers(rows.front()) || rows.size() == kAnalysisSize + 1) {
        rows.erase(rows.begin()); // the header row of load labels
    }
    if (rows.size() != kAnalysisSize) {
        return {std::nullopt, "it has " + std::to_string(rows.size()) + " rows of values, not 16"};
    }
    // Value-initialised, so every cell is 0 until the loop fills it; a table is returned only once
    // all 256 cells were filled.
    AfrTable table{};
    for (int row = 1; row <= kAnalysisSize; ++row) {
        Row& cells = rows[static_cast<std::size_t>(row - 1)];
        // A row of 17 loses its first cell whatever it holds, numeric or not.
        if (cells.size() == kAnalysisSize + 1) {
            cells.erase(cells.begin()); // the RPM label
        }
        if (cells.size() != kAnalysisSize) {
            return {std::nullopt, "row " + std::to_string(row) + " has " +
                                      std::to_string(cells.size()) + " values, not 16"};
        }
        for (int column = 1; column <= kAnalysisSize; ++column) {
            const std::string_view cell = cells[static_cast<std::size_t>(column - 1)];
            // The first cell that fails ends the parse, naming its 1-based row and column.
            const std::optional<double> afr = TableAfrOfText(cell);
            if (!afr) {
                return {std::nullopt, "row " + std::to_string(row) + ", column " +
                                          std::to_string(column) + ": " + WhyNotTableAfr(cell)};
            }
            At(table, {row, column}) = *afr;
        }
    }
    return {table, {}};
}

std::optional<AfrTable> ParseAfrTableCsv(std::string_view text) {
    return ParseAfrTableCsvWithReason(text).table;
}

void WriteAfrTableFile(const std::filesystem::path& path, const AfrTable& table,
                       const AnalysisAxes& axes) {
    WriteTextFileAtomically(path, AfrTableCsv(table, axes));
}

AfrTable ReadAfrTableFile(const std::filesystem::path& path) {
    CheckUserTextFile(path);
    std::error_code error;
    // The error_code overload keeps a failing size query from throwing; the size limit is then
    // skipped, and reading goes on.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxAfrTableFileBytes) {
        throw FileError("cannot read " + path.string() +
                        ": larger than 1 MB, far more than a 16 x 16 table");
    }
    // The parser's reason is appended to the error message, so the user learns which row or cell
    // failed.
    const AfrTableParse parsed = ParseAfrTableCsvWithReason(ReadUserTextFile(path));
    if (!parsed.table) {
        throw FileError("cannot read " + path.string() + ": no 16 x 16 table of AFR values, " +
                        parsed.why);
    }
    return *parsed.table;
}

} // namespace kv
