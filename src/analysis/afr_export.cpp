// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/afr_export.h"

#include "analysis/afr_suggestions.h"
#include "analysis/csv_label_cell.h"
#include "core/numeric.h"
#include "core/picture_format.h"
#include "core/text.h"
#include "core/text_file.h"

namespace kv {

namespace {

constexpr const char* kCsvPattern = "0.00";

// Reuses SignedFigure's negative-zero cleanup and then removes the plus, so -0.001 gives "0.00"
// and 0.5 gives "0.50".
std::string PlainNumber(double value, const char* pattern) {
    std::string text = SignedFigure(value, pattern);
    if (text.starts_with('+')) {
        text.erase(0, 1);
    }
    return text;
}

// Positions are 1-based, so index 1 reads element 0. at() throws for an index outside the labels.
const std::string& Label(const AxisLabels16& labels, int index) {
    return labels.at(static_cast<std::size_t>(index - 1));
}

} // namespace

// The suggested map is built once, before the per-cell loop, and only when the tables hold a map.
std::string AnalysisCsv(const AnalysisTables& tables) {
    std::string csv = kAnalysisCsvHeader;
    csv += kCrLf;
    std::optional<GridMap> suggested;
    if (tables.map) {
        suggested = SuggestedMap(*tables.map, tables.cells, tables.targets, tables.threshold,
                                 tables.deadBandPercent);
    }
    ForEachCell([&](CellPosition cell) {
        const CellStats& stats = At(tables.cells, cell);
        const double target = At(tables.targets, cell);
        csv += CsvLabelCell(Label(tables.axes.rowLabels, cell.row));
        csv += ',';
        csv += ShortestDecimal(tables.axes.rpmSites.at(static_cast<std::size_t>(cell.row - 1)));
        csv += ',';
        csv += CsvLabelCell(Label(tables.axes.columnLabels, cell.column));
        csv += ',';
        csv += std::to_string(stats.Count());
        // A comma is written for each of the four statistics even for an empty cell, so every row
        // keeps the same column count.
        for (const double value : {stats.Mean(), stats.Min(), stats.Max(), stats.StdDev()}) {
            csv += ',';
            if (!stats.Empty()) {
                csv += PlainNumber(value, kCsvPattern);
            }
        }
        csv += ',';
        csv += PlainNumber(target, kCsvPattern);
        csv += ',';
        // The change column stays empty below the confidence threshold, matching the views.
        if (IsConfident(stats, tables.threshold)) {
            csv += PlainNumber(100 * SuggestedChange(stats.Mean(), target), "0.0");
        }
        csv += ',';
        // The column is written only when the suggested map has a value for this cell. The stored
        // value is divided by 100 and formatted with two decimals.
        if (suggested && At(*suggested, cell)) {
            csv += FormatPicture(*At(*suggested, cell) / 100.0, "00.00");
        }
        csv += kCrLf;
    });
    return csv;
}

// The whole text is built first and handed over in one call.
void WriteAnalysisCsvFile(const std::filesystem::path& path, const AnalysisTables& tables) {
    WriteTextFileAtomically(path, AnalysisCsv(tables));
}

// The plus sign is stripped so spreadsheets read the figures as numbers. ViewNumber adds no '%',
// and an empty cell gives an empty field except "0" in the count view.
std::string AnalysisClipboardText(const std::string& caption, const AnalysisTables& tables,
                                  AfrView view) {
    std::string text = caption;
    text += kCrLf;
    text += "RPM";
    for (const std::string& label : tables.axes.columnLabels) {
        text += '\t';
        text += TrimBlanks(label);
    }
    text += kCrLf;
    for (int row = 1; row <= kAnalysisSize; ++row) {
        text += TrimBlanks(Label(tables.axes.rowLabels, row));
        for (int column = 1; column <= kAnalysisSize; ++column) {
            const CellPosition cell{row, column};
            text += '\t';
            std::string number = ViewNumber(At(tables.cells, cell), At(tables.targets, cell),
                                            tables.threshold, view);
            if (number.starts_with('+')) {
                number.erase(0, 1);
            }
            text += number;
        }
        text += kCrLf;
    }
    return text;
}

} // namespace kv
