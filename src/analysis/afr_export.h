// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The analysis for other programs: a CSV file with one row per cell, and Tab-separated text of
// the view shown, to paste into a spreadsheet. Numbers are written with a point whatever the
// locale.

#include "analysis/afr_cell_view.h"
#include "analysis/afr_suggestions.h"
#include "analysis/afr_table_csv.h"
#include "analysis/analysis_axes.h"
#include "analysis/cell_stats.h"

#include <filesystem>
#include <optional>
#include <string>

namespace kv {

inline constexpr const char* kAnalysisCsvHeader =
    "RPM,RPM site,Load,Count,Mean AFR,Min AFR,Max AFR,Std dev,Target AFR,Suggested change %,"
    "Suggested map";

// What the exports are made of.
struct AnalysisTables {
    const CellArray<CellStats>& cells;
    const AfrTable& targets;
    const AnalysisAxes& axes;
    int threshold = kDefaultConfidenceThreshold;
    double deadBandPercent = kDefaultDeadBandPercent;
    // The main map the grids hold, when they hold one.
    std::optional<GridMap> map;
};

// The header row, then one row per cell, row 1 first and columns 1..16 in each: RPM label,
// RPM site (a number also where the label is "Idle" or "Load"), load label, count, mean,
// minimum, maximum, standard deviation (two decimals each, empty for a cell without samples),
// target, the suggested change in percent (one decimal, empty below the threshold) and the
// suggested map's value (two decimals; the map's own value where the cell stays; empty
// without a map or for a cell without value). CR LF line ends.
std::string AnalysisCsv(const AnalysisTables& tables);

// Saves AnalysisCsv; the previous file stays as it was when saving fails. Throws FileError.
void WriteAnalysisCsvFile(const std::filesystem::path& path, const AnalysisTables& tables);

// The view as a table: the caption line saying what it holds (view, source, threshold, date),
// then "RPM" and the 16 load labels, then each row's RPM label and the 16 cells' figures as
// plain numbers (ViewNumber), separated by Tabs, CR LF line ends.
std::string AnalysisClipboardText(const std::string& caption, const AnalysisTables& tables,
                                  AfrView view);

} // namespace kv
