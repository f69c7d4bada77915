#include "analysis/afr_export.h"

#include "analysis/afr_suggestions.h"
#include "analysis/csv_label_cell.h"
#include "core/picture_format.h"
#include "core/text.h"
#include "core/text_file.h"

namespace kv {

namespace {

constexpr const char* kCsvPattern = "0.00";

std::string PlainNumber(double value, const char* pattern) {
    std::string text = SignedFigure(value, pattern);
    if (text.starts_with('+')) {
        text.erase(0, 1);
    }
    return text;
}

const std::string& Label(const AxisLabels16& labels, int index) {
    return labels.at(static_cast<std::size_t>(index - 1));
}

} // namespace

std::string AnalysisCsv(const CellArray<CellStats>& cells, const AfrTable& targets,
                        const AnalysisAxes& axes, int threshold) {
    std::string csv = kAnalysisCsvHeader;
    csv += kCrLf;
    ForEachCell([&](CellPosition cell) {
        const CellStats& stats = At(cells, cell);
        const double target = At(targets, cell);
        csv += CsvLabelCell(Label(axes.rowLabels, cell.row));
        csv += ',';
        csv += CsvLabelCell(Label(axes.columnLabels, cell.column));
        csv += ',';
        csv += std::to_string(stats.Count());
        for (const double value : {stats.Mean(), stats.Min(), stats.Max(), stats.StdDev()}) {
            csv += ',';
            if (!stats.Empty()) {
                csv += PlainNumber(value, kCsvPattern);
            }
        }
        csv += ',';
        csv += PlainNumber(target, kCsvPattern);
        csv += ',';
        if (IsConfident(stats, threshold)) {
            csv += PlainNumber(100 * SuggestedChange(stats.Mean(), target), "0.0");
        }
        csv += kCrLf;
    });
    return csv;
}

void WriteAnalysisCsvFile(const std::filesystem::path& path, const CellArray<CellStats>& cells,
                          const AfrTable& targets, const AnalysisAxes& axes, int threshold) {
    WriteTextFileAtomically(path, AnalysisCsv(cells, targets, axes, threshold));
}

std::string AnalysisClipboardText(const CellArray<CellStats>& cells, const AfrTable& targets,
                                  const AnalysisAxes& axes, int threshold, AfrView view) {
    std::string text = "RPM";
    for (const std::string& label : axes.columnLabels) {
        text += '\t';
        text += TrimBlanks(label);
    }
    text += kCrLf;
    for (int row = 1; row <= kAnalysisSize; ++row) {
        text += TrimBlanks(Label(axes.rowLabels, row));
        for (int column = 1; column <= kAnalysisSize; ++column) {
            const CellPosition cell{row, column};
            text += '\t';
            std::string number = ViewNumber(At(cells, cell), At(targets, cell), threshold, view);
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
