// The commands of the AFR analysis window: live collection, logs, the target table's files,
// the suggested map and the exports. File failures beep, as every file command does.

#include "analysis/afr_analysis_window.h"
#include "analysis/afr_export.h"
#include "analysis/afr_heat_map.h"
#include "analysis/afr_suggestions.h"
#include "logging/logger_files.h"
#include "ui/adapters/hourglass.h"
#include "ui/adapters/widget_look.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPixmap>
#include <filesystem>

namespace kv {

namespace {

constexpr const char* kLogFilter = "LOG files (*.KVL)";
constexpr const char* kCsvFilter = "CSV files (*.csv)";
constexpr const char* kPngFilter = "PNG images (*.png)";
// The kinds of file that share a remembered folder between their dialogs.
constexpr const char* kLogFileKind = "logs";
constexpr const char* kTargetTableKind = "target tables";
constexpr const char* kExportKind = "exports";

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace

void AfrAnalysisWindow::StartLive() {
    analysis_.StartLive();
    RefreshAll();
    RefreshSource();
}

void AfrAnalysisWindow::PauseLive() {
    analysis_.PauseLive();
    RefreshSource();
}

void AfrAnalysisWindow::ClearSamples() {
    analysis_.Clear();
    RefreshAll();
    RefreshSource();
}

void AfrAnalysisWindow::OpenLog() {
    const std::string path = AskFile(false, "Open Log", kLogFilter, "KVL", kLogFileKind);
    if (path.empty()) {
        return;
    }
    const Hourglass hourglass;
    try {
        const std::string text = ReadLoggerFile(path);
        CheckGrid(); // the labels in force now
        analysis_.UseLog(text, FileName(path));
    } catch (const std::exception&) {
        context_.sound.beep();
        return;
    }
    RefreshAll();
    RefreshSource();
}

void AfrAnalysisWindow::UseCurrentLog() {
    const Hourglass hourglass;
    CheckGrid();
    analysis_.UseLog(context_.log.text, "the current log");
    RefreshAll();
    RefreshSource();
}

void AfrAnalysisWindow::OpenTargets() {
    const std::string path =
        AskFile(false, "Open Target AFR Table", kCsvFilter, "csv", kTargetTableKind);
    if (path.empty()) {
        return;
    }
    try {
        analysis_.SetTargets(ReadAfrTableFile(path));
    } catch (const std::exception&) {
        context_.sound.beep();
        return;
    }
    RefreshTargets();
    RefreshAll();
}

void AfrAnalysisWindow::SaveTargets() {
    const std::string path =
        AskFile(true, "Save Target AFR Table", kCsvFilter, "csv", kTargetTableKind);
    if (path.empty()) {
        return;
    }
    try {
        WriteAfrTableFile(path, analysis_.Targets(), analysis_.Axes());
    } catch (const std::exception&) {
        context_.sound.beep();
    }
}

void AfrAnalysisWindow::ShowSuggestedMap() {
    CheckGrid();
    const std::optional<GridMap> map = GridMapOfTexts(CellTexts(*context_.grid));
    if (!map || !context_.showSuggestedMap) {
        context_.sound.beep(); // the grids hold no map from the ECU
        return;
    }
    const GridMap suggested = SuggestedMap(*map, analysis_.Collector().Cells(), analysis_.Targets(),
                                           analysis_.Threshold());
    context_.showSuggestedMap(SuggestedMapText(context_.clock.now(), suggested));
}

void AfrAnalysisWindow::ExportCsv() {
    const std::string path = AskFile(true, "Export AFR Analysis", kCsvFilter, "csv", kExportKind);
    if (path.empty()) {
        return;
    }
    try {
        WriteAnalysisCsvFile(path, analysis_.Collector().Cells(), analysis_.Targets(),
                             analysis_.Axes(), analysis_.Threshold());
    } catch (const std::exception&) {
        context_.sound.beep();
    }
}

void AfrAnalysisWindow::SavePng() {
    const std::string path = AskFile(true, "Save Heat Map", kPngFilter, "png", kExportKind);
    if (path.empty()) {
        return;
    }
    if (!HeatMap->grab().save(QString::fromStdString(path), "PNG")) {
        context_.sound.beep();
    }
}

void AfrAnalysisWindow::CopyToClipboard() {
    const std::string text =
        AnalysisClipboardText(analysis_.Collector().Cells(), analysis_.Targets(), analysis_.Axes(),
                              analysis_.Threshold(), view_);
    QGuiApplication::clipboard()->setText(Latin1(text));
}

std::string AfrAnalysisWindow::AskFile(bool save, const char* title, const char* filter,
                                       const char* suffix, const char* kind) {
    const FileDialogRequest request{title, filter, context_.fileFolder, suffix, kind};
    const std::optional<FileDialogAnswer> answer =
        save ? context_.dialogs.saveFile(request) : context_.dialogs.openFile(request);
    if (!answer || answer->path.empty()) {
        return {};
    }
    const std::filesystem::path folder = std::filesystem::path(answer->path).parent_path();
    if (!folder.empty()) {
        context_.fileFolder = folder.string();
    }
    return answer->path;
}

} // namespace kv
