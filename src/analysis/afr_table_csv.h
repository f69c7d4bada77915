#pragma once
// 16 x 16 tables of air/fuel ratios as CSV: the analysis's target table, and the AFR table the
// simulator's engine follows. Written with a header row of the load labels and the RPM label in
// front of each row; read with or without them, so a table typed in a spreadsheet opens too.

#include "analysis/analysis_axes.h"
#include "analysis/analysis_grid.h"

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

// The AFR of a cell text: the whole text (blanks around it allowed) is a number from
// kMinTableAfr to kMaxTableAfr.
std::optional<double> TableAfrOfText(std::string_view text);

// The CSV: "RPM" and the 16 load labels, then per row its RPM label and 16 values, each written
// as its shortest decimal with a point ("14.7", "12.25"); CR LF line ends.
std::string AfrTableCsv(const AfrTable& table, const AnalysisAxes& axes);

// The table in a CSV text, or nothing when the text holds no 16 x 16 AFR table. Cells are
// separated by commas, semicolons or Tabs and may be quoted; a first row that holds a text
// (the load labels) and a first cell in a row of 17 (its RPM label) are labels, not values.
std::optional<AfrTable> ParseAfrTableCsv(std::string_view text);

// Saves the CSV; the previous file stays as it was when saving fails. Throws FileError.
void WriteAfrTableFile(const std::filesystem::path& path, const AfrTable& table,
                       const AnalysisAxes& axes);
// Reads a user's file (see ReadUserTextFile). Throws FileError when it cannot be read, is no
// text, or holds no 16 x 16 AFR table.
AfrTable ReadAfrTableFile(const std::filesystem::path& path);

} // namespace kv
