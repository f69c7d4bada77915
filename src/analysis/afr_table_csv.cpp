#include "analysis/afr_table_csv.h"

#include "analysis/csv_label_cell.h"
#include "core/numeric.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/user_text_file.h"

#include <vector>

namespace kv {

namespace {

using Row = std::vector<std::string_view>;

constexpr std::string_view kSeparators = ",;\t";

std::string_view Unquoted(std::string_view cell) {
    cell = TrimBlanks(cell);
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') {
        cell = TrimBlanks(cell.substr(1, cell.size() - 2));
    }
    return cell;
}

// The cells of one line, split at the first kind of separator it holds; empty cells at the end
// (a trailing separator) are dropped.
Row SplitCells(std::string_view line) {
    const std::size_t first = line.find_first_of(kSeparators);
    const char separator = first == std::string_view::npos ? ',' : line[first];
    Row cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(separator, start);
        cells.push_back(Unquoted(line.substr(start, end - start)));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    while (!cells.empty() && cells.back().empty()) {
        cells.pop_back();
    }
    return cells;
}

std::vector<Row> SplitRows(std::string_view text) {
    std::vector<Row> rows;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        Row cells = SplitCells(text.substr(start, end - start));
        if (!cells.empty()) {
            rows.push_back(std::move(cells));
        }
        start = end + 1;
    }
    return rows;
}

bool AllNumbers(const Row& row) {
    for (const std::string_view cell : row) {
        if (!IsDecimalNumberText(cell)) {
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
    if (!IsDecimalNumberText(text)) {
        return std::nullopt;
    }
    const double value = NumericValue(text);
    if (value < kMinTableAfr || value > kMaxTableAfr) {
        return std::nullopt;
    }
    return value;
}

std::string AfrTableCsv(const AfrTable& table, const AnalysisAxes& axes) {
    std::string csv = "RPM";
    for (const std::string& label : axes.columnLabels) {
        csv += ',';
        csv += CsvLabelCell(label);
    }
    csv += kCrLf;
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

std::optional<AfrTable> ParseAfrTableCsv(std::string_view text) {
    std::vector<Row> rows = SplitRows(text);
    if (!rows.empty() && (!AllNumbers(rows.front()) || rows.size() == kAnalysisSize + 1)) {
        rows.erase(rows.begin()); // the header row of load labels
    }
    if (rows.size() != kAnalysisSize) {
        return std::nullopt;
    }
    AfrTable table{};
    for (int row = 1; row <= kAnalysisSize; ++row) {
        Row& cells = rows[static_cast<std::size_t>(row - 1)];
        if (cells.size() == kAnalysisSize + 1) {
            cells.erase(cells.begin()); // the RPM label
        }
        if (cells.size() != kAnalysisSize) {
            return std::nullopt;
        }
        for (int column = 1; column <= kAnalysisSize; ++column) {
            const std::optional<double> afr =
                TableAfrOfText(cells[static_cast<std::size_t>(column - 1)]);
            if (!afr) {
                return std::nullopt;
            }
            At(table, {row, column}) = *afr;
        }
    }
    return table;
}

void WriteAfrTableFile(const std::filesystem::path& path, const AfrTable& table,
                       const AnalysisAxes& axes) {
    WriteTextFileAtomically(path, AfrTableCsv(table, axes));
}

AfrTable ReadAfrTableFile(const std::filesystem::path& path) {
    const std::optional<AfrTable> table = ParseAfrTableCsv(ReadUserTextFile(path));
    if (!table) {
        throw FileError("cannot read " + path.string() + ": no 16 x 16 table of AFR values");
    }
    return *table;
}

} // namespace kv
