#pragma once
// The analysis for other programs: a CSV file with one row per cell, and Tab-separated text of
// the view shown, to paste into a spreadsheet. Numbers are written with a point whatever the
// locale.

#include "analysis/afr_cell_view.h"
#include "analysis/afr_table_csv.h"
#include "analysis/analysis_axes.h"
#include "analysis/cell_stats.h"

#include <filesystem>
#include <string>

namespace kv {

inline constexpr const char* kAnalysisCsvHeader =
    "RPM,Load,Count,Mean AFR,Min AFR,Max AFR,Std dev,Target AFR,Suggested change %";

// The header row, then one row per cell, row 1 first and columns 1..16 in each: RPM label,
// load label, count, mean, minimum, maximum, standard deviation (two decimals each, empty for
// a cell without samples), target, and the suggested change in percent (one decimal, empty
// below the threshold). CR LF line ends.
std::string AnalysisCsv(const CellArray<CellStats>& cells, const AfrTable& targets,
                        const AnalysisAxes& axes, int threshold);

// Saves AnalysisCsv; the previous file stays as it was when saving fails. Throws FileError.
void WriteAnalysisCsvFile(const std::filesystem::path& path, const CellArray<CellStats>& cells,
                          const AfrTable& targets, const AnalysisAxes& axes, int threshold);

// The view as a table: "RPM" and the 16 load labels, then each row's RPM label and the 16
// cells' figures as plain numbers (ViewNumber), separated by Tabs, CR LF line ends.
std::string AnalysisClipboardText(const CellArray<CellStats>& cells, const AfrTable& targets,
                                  const AnalysisAxes& axes, int threshold, AfrView view);

} // namespace kv
