// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the AFR analysis window: live collection, logs, the target table's files,
// the suggested map and the exports. File failures beep, as every file command does.

#include "analysis/afr_analysis_window.h"
#include "analysis/afr_export.h"
#include "analysis/afr_heat_map.h"
#include "analysis/afr_suggestions.h"
#include "analysis/log_samples.h"
#include "core/user_text_file.h"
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

// Keeps only the last path component, so messages and source names show the file without its
// folder: "/logs/run.KVL" gives "run.KVL".
std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// The reason of a file error without the path it begins with ("cannot read PATH: why").
std::string Reason(const std::string& path, const std::exception& error) {
    // Looks for "PATH: " anywhere in the message and keeps what follows it; when the path does not
    // appear, the whole message is kept. For path "/a/b.csv" and message "cannot read /a/b.csv:
    // too short", the result is "too short".
    const std::string what = error.what();
    const std::string marker = path + ": ";
    const std::size_t at = what.find(marker);
    return at == std::string::npos ? what : what.substr(at + marker.size());
}

// Together with Reason, this turns "cannot read /a/run.KVL: why" into "Cannot open run.KVL: why"
// for the message line.
std::string CannotOpen(const std::string& path, const std::exception& error) {
    return "Cannot open " + FileName(path) + ": " + Reason(path, error);
}

std::string CannotSave(const std::string& path, const std::exception& error) {
    return "Cannot save " + FileName(path) + ": " + Reason(path, error);
}

} // namespace

// An explicit start clears the user's pause, so StartLiveWhenLinked may again start collection by
// itself later; every cell and the source line are redrawn.
void AfrAnalysisWindow::StartLive() {
    pausedByUser_ = false;
    analysis_.StartLive();
    RefreshAll();
    RefreshSource();
}

// Collection starts only when all four hold: the link is up, the user has not paused, nothing is
// being collected, and the source is still live. A shown log or a user's pause is therefore never
// overridden. Unlike StartLive, it repaints only the source line.
void AfrAnalysisWindow::StartLiveWhenLinked() {
    if (context_.state.LinkConnected && !pausedByUser_ && !analysis_.Collecting() &&
        analysis_.Source() == AfrSource::Live) {
        analysis_.StartLive();
        RefreshSource();
    }
}

// The pause is marked as the user's, which keeps StartLiveWhenLinked from resuming; the collected
// cells stay as they are, so only the source line is repainted.
void AfrAnalysisWindow::PauseLive() {
    pausedByUser_ = true;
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
    // The hourglass lasts until the method returns, covering the read, the parse and the redraw.
    const Hourglass hourglass;
    ParsedLog log;
    try {
        const std::string text = ReadLoggerFile(path);
        // A file that is not text goes through the same catch as a read failure. The thrown
        // message begins with "cannot read PATH: ", which Reason strips again.
        if (const char* why = WhyNotText(text)) {
            throw FileError("cannot read " + path + ": " + why);
        }
        log = ParseAfrLog(text);
    } catch (const std::exception& error) {
        context_.sound.beep();
        ShowMessage(CannotOpen(path, error));
        return;
    }
    // A file that parses but has zero records is refused, so the analysis keeps what it showed
    // before.
    if (log.records == 0) {
        context_.sound.beep();
        ShowMessage("Cannot open " + FileName(path) + ": it holds no log records");
        return;
    }
    // An earlier error is cleared only once the log is known to be usable.
    ShowMessage({});
    CheckGrid(); // the labels in force now
    analysis_.UseLog(std::move(log), FileName(path));
    RefreshAll();
    RefreshSource();
}

void AfrAnalysisWindow::UseCurrentLog() {
    const Hourglass hourglass;
    // Parses the text held in the context's LogBuffer rather than a file, so only the zero-record
    // case is refused here.
    ParsedLog log = ParseAfrLog(context_.log.text);
    if (log.records == 0) {
        context_.sound.beep();
        ShowMessage("The current log holds no records: record one or open a log in the logger "
                    "window first");
        return;
    }
    ShowMessage({});
    CheckGrid();
    analysis_.UseLog(std::move(log), "the current log");
    RefreshAll();
    RefreshSource();
}

void AfrAnalysisWindow::UseSamples(std::vector<AfrSample> samples, std::size_t frames,
                                   std::string name) {
    ShowMessage({});
    CheckGrid();
    analysis_.UseSamples(std::move(samples), frames, std::move(name));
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
        // If reading the table throws, SetTargets is never reached and the old targets remain in
        // force.
        analysis_.SetTargets(ReadAfrTableFile(path));
    } catch (const std::exception& error) {
        context_.sound.beep();
        ShowMessage(CannotOpen(path, error));
        return;
    }
    ShowMessage({});
    // The table is refilled from the new targets before every cell is repainted against them.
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
        // An earlier error message is cleared only after the write has returned without throwing.
        WriteAfrTableFile(path, analysis_.Targets(), analysis_.Axes());
        ShowMessage({});
    } catch (const std::exception& error) {
        context_.sound.beep();
        ShowMessage(CannotSave(path, error));
    }
}

void AfrAnalysisWindow::ShowSuggestedMap() {
    CheckGrid();
    // The grids' cell texts yield a map only when they hold one. No map and no showSuggestedMap
    // callback both lead to the same beep and message.
    const std::optional<GridMap> map = GridMapOfTexts(CellTexts(*context_.grid));
    if (!map || !context_.showSuggestedMap) {
        context_.sound.beep(); // the grids hold no map from the ECU
        ShowMessage("No suggested map: the grids hold no map from the ECU (Matrix Tables, T)");
        return;
    }
    // Combines the grids' map with the collected cells, targets, threshold and dead band; the text
    // is stamped with the clock's current time.
    const GridMap suggested = SuggestedMap(*map, analysis_.Collector().Cells(), analysis_.Targets(),
                                           analysis_.Threshold(), analysis_.DeadBand());
    context_.showSuggestedMap(SuggestedMapText(context_.clock.now(), suggested));
}

void AfrAnalysisWindow::ExportCsv() {
    const std::string path = AskFile(true, "Export AFR Analysis", kCsvFilter, "csv", kExportKind);
    if (path.empty()) {
        return;
    }
    try {
        // The last field is the grids' map, or nullopt when they hold none.
        WriteAnalysisCsvFile(path, {analysis_.Collector().Cells(), analysis_.Targets(),
                                    analysis_.Axes(), analysis_.Threshold(), analysis_.DeadBand(),
                                    GridMapOfTexts(CellTexts(*context_.grid))});
        ShowMessage({});
    } catch (const std::exception& error) {
        context_.sound.beep();
        ShowMessage(CannotSave(path, error));
    }
}

void AfrAnalysisWindow::SavePng() {
    const std::string path = AskFile(true, "Save Heat Map", kPngFilter, "png", kExportKind);
    if (path.empty()) {
        return;
    }
    // The caption is refreshed first, so the saved picture carries the current caption.
    RefreshCaption();
    // QPixmap::save reports failure only as false, with no reason, hence the general message.
    if (!HeatMap->Picture().save(QString::fromStdString(path), "PNG")) {
        context_.sound.beep();
        ShowMessage("Cannot save " + FileName(path) + ": the picture could not be written there");
        return;
    }
    ShowMessage({});
}

void AfrAnalysisWindow::CopyToClipboard() {
    // Uses the same cell data as the CSV export, but with no grid map, laid out for the current
    // view.
    const std::string text =
        AnalysisClipboardText(Caption(),
                              {analysis_.Collector().Cells(), analysis_.Targets(), analysis_.Axes(),
                               analysis_.Threshold(), analysis_.DeadBand(), std::nullopt},
                              view_);
    QGuiApplication::clipboard()->setText(Latin1(text));
}

std::string AfrAnalysisWindow::AskFile(bool save, const char* title, const char* filter,
                                       const char* suffix, const char* kind) {
    // The dialog starts in fileFolder, which is shared by every dialog of this window and updated
    // by whichever was used last.
    const FileDialogRequest request{title, filter, context_.fileFolder, suffix, kind};
    const std::optional<FileDialogAnswer> answer =
        save ? context_.dialogs.saveFile(request) : context_.dialogs.openFile(request);
    // A cancelled dialog (nullopt) and an empty answer both give an empty path, which every caller
    // treats as cancelled.
    if (!answer || answer->path.empty()) {
        return {};
    }
    // A bare file name has no parent path and leaves the remembered folder unchanged.
    const std::filesystem::path folder = std::filesystem::path(answer->path).parent_path();
    if (!folder.empty()) {
        context_.fileFolder = folder.string();
    }
    return answer->path;
}

} // namespace kv
