// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 16 x 16 tables of air/fuel ratios as CSV: the analysis's target table, and the AFR table the
// simulator's engine follows. Written with a header row of the load labels and the RPM label in
// front of each row; read with or without them, so a table typed in a spreadsheet opens too.

#include "analysis/analysis_axes.h"
#include "analysis/analysis_grid.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

using AfrTable = CellArray<double>;

inline constexpr double kDefaultTargetAfr = 14.7;
// The AFR field of a frame has four characters: nothing above 99.9 can be measured.
inline constexpr double kMinTableAfr = 1.0;
inline constexpr double kMaxTableAfr = 99.9;

// 14.7 in every cell.
AfrTable DefaultTargetTable();

// A target table's file is a few kilobytes; one larger than this is no table.
inline constexpr std::uintmax_t kMaxAfrTableFileBytes = 1024 * 1024;

// The AFR of a cell text: the whole text (blanks around it allowed) is a number from
// kMinTableAfr to kMaxTableAfr, with a decimal point or a decimal comma ("14,5" as a German
// spreadsheet writes it).
std::optional<double> TableAfrOfText(std::string_view text);

// Why a cell text is no target AFR, for the user: "\"abc\" is not an AFR from 1.0 to 99.9".
std::string WhyNotTableAfr(std::string_view text);

// The CSV: "RPM" and the 16 load labels, then per row its RPM label and 16 values, each written
// as its shortest decimal with a point ("14.7", "12.25"); CR LF line ends.
std::string AfrTableCsv(const AfrTable& table, const AnalysisAxes& axes);

// The table in a CSV text, or nothing when the text holds no 16 x 16 AFR table. Cells are
// separated by commas, semicolons or Tabs (the first of semicolon and Tab the text holds, else
// commas, so "14,5;14,7" is two cells with decimal commas) and may be quoted; a first row that
// holds a text (the load labels) and a first cell in a row of 17 (its RPM label) are labels,
// not values.
std::optional<AfrTable> ParseAfrTableCsv(std::string_view text);

// The same, saying why a text holds no table: "the file is empty", "row 3 has 15 values, not
// 16", "row 2, column 5: \"abc\" is not an AFR from 1.0 to 99.9".
struct AfrTableParse {
    std::optional<AfrTable> table;
    std::string why; // empty with a table
};
AfrTableParse ParseAfrTableCsvWithReason(std::string_view text);

// Saves the CSV; the previous file stays as it was when saving fails. Throws FileError.
void WriteAfrTableFile(const std::filesystem::path& path, const AfrTable& table,
                       const AnalysisAxes& axes);
// Reads a user's file (see ReadUserTextFile). Throws FileError when it cannot be read, is no
// text, is larger than kMaxAfrTableFileBytes, or holds no 16 x 16 AFR table, saying why.
AfrTable ReadAfrTableFile(const std::filesystem::path& path);

} // namespace kv
