// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons of the recorded drives window: the stretch into the logger, the AFR analysis, a
// log or CSV file and a replay; a drive deleted; the recorder's settings.
#include "core/text_file.h"
#include "drives/drive_afr_samples.h"
#include "drives/drive_settings_dialog.h"
#include "drives/drive_stretch_files.h"
#include "drives/recorded_drives_window.h"
#include "logging/log_csv.h"
#include "logging/log_file.h"
#include "ui/adapters/hourglass.h"
#include "ui/adapters/widget_look.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTableWidget>
#include <chrono>
#include <filesystem>

namespace kv {

namespace {

// Save-dialog filters, each paired with the suffix passed beside it in AskSave.
constexpr const char* kLogFilter = "LOG files (*.KVL)";
constexpr const char* kCsvFilter = "CSV files (*.csv)";
constexpr const char* kReplayFilter = "Link recordings (*.kvlink)";
constexpr const char* kLogFileKind = "logs";
constexpr const char* kReplayFileKind = "link recordings";

// The file name without its suffix, for example "2026-12-13_18-42-07Z" from
// "2026-12-13_18-42-07Z.kvlink".
std::string Stem(const std::string& name) {
    return std::filesystem::path(name).stem().string();
}

} // namespace

// Lists the folder again instead of using files_, because files_ is reversed (newest first) and
// may be out of date; the file counts only if it is the last one listed and was written at or
// after this run's start.
bool RecordedDrivesWindow::BeingRecorded(const DriveFileInfo& file) const {
    // The recorder writes the newest recording of the folder (and its marks go there after the
    // link closed) for the rest of the run: one written since the run started is that one.
    const std::vector<DriveFileInfo> now = ListDriveRecordings(Folder());
    return !now.empty() && now.back().name == file.name &&
           now.back().modified >= context_.runStartedAt;
}

namespace {

// The start taken from the file name, plus the whole seconds of ms (65999 ms adds 65 s); a name
// without a start counts from 0.
std::time_t DriveMoment(const std::string& name, std::int64_t ms) {
    const std::time_t start = DriveStartOfName(name).value_or(0);
    return start + static_cast<std::time_t>(ms / 1000);
}

} // namespace

// Local time of a point in the selected drive, used for log titles and the replay's session line.
DateTime RecordedDrivesWindow::DriveTime(std::int64_t ms) const {
    return LocalDateTimeOf(DriveMoment(selectedName_, ms));
}

// The same moment as DriveTime, broken down in UTC by gmtime_r.
DateTime RecordedDrivesWindow::DriveUtcTime(std::int64_t ms) const {
    const std::time_t at = DriveMoment(selectedName_, ms);
    std::tm utc{};
    ::gmtime_r(&at, &utc);
    return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec};
}

// For example "2026-12-13_18-42-07Z 1:05-2:10"; the tenths that StretchTimeText would show are
// dropped here.
std::string RecordedDrivesWindow::StretchName() const {
    return Stem(selectedName_) + " " + DurationText(stretch_.fromMs) + "-" +
           DurationText(stretch_.toMs);
}

std::string RecordedDrivesWindow::StretchLogText() const {
    // The check box selects one record per frame (0) or the logger's 175 ms.
    const int everyMs = EveryFrameBox->isChecked() ? 0 : kLoggerRecordMs;
    return DriveStretchAsLog(recording_, stretch_, everyMs, DriveTime(stretch_.fromMs)).text;
}

// Returns "" when the dialog is cancelled or gives an empty path; the chosen folder is kept in
// context_.fileFolder so the next save dialog opens there.
std::string RecordedDrivesWindow::AskSave(const char* title, const char* filter, const char* suffix,
                                          const char* kind) {
    const FileDialogRequest request{title, filter, context_.fileFolder, suffix, kind};
    const std::optional<FileDialogAnswer> answer = context_.dialogs.saveFile(request);
    if (!answer || answer->path.empty()) {
        return {};
    }
    const std::filesystem::path chosen(answer->path);
    if (!chosen.parent_path().empty()) {
        context_.fileFolder = chosen.parent_path().string();
    }
    return answer->path;
}

void RecordedDrivesWindow::OpenInLogger() {
    // Refused, with a beep, while the logger reports it is recording; a logger callback that is
    // not set counts as not recording.
    if (context_.loggerRecording && context_.loggerRecording()) {
        context_.sound.beep();
        ShowMessage("The logger is recording: press LOG OFF (or save its log) first, then open "
                    "the stretch in it");
        return;
    }
    // The hourglass stays up while the log text is built and handed over.
    const Hourglass hourglass;
    ShowMessage({});
    if (context_.openInLogger) {
        context_.openInLogger(StretchLogText());
    }
}

void RecordedDrivesWindow::AnalyseAfr() {
    // Only the frames inside the chosen stretch, sent with their count and the stretch's name.
    const auto frames = DriveStretch(frames_, stretch_.fromMs, stretch_.toMs);
    ShowMessage({});
    if (context_.analyseAfr) {
        context_.analyseAfr(DriveFrameSamples(frames), frames.size(), StretchName());
    }
}

void RecordedDrivesWindow::Explore() {
    const auto frames = DriveStretch(frames_, stretch_.fromMs, stretch_.toMs);
    ShowMessage({});
    if (context_.explore) {
        // Always every frame (everyMs 0), whatever the check box says, as the button's tooltip
        // promises.
        const Hourglass hourglass;
        context_.explore(
            frames, StretchName(),
            DriveStretchAsLog(recording_, stretch_, 0, DriveTime(stretch_.fromMs)).text);
    }
}

void RecordedDrivesWindow::SaveLog() {
    const std::string path = AskSave("Save Log", kLogFilter, "KVL", kLogFileKind);
    if (path.empty()) {
        return;
    }
    // Write failures come as exceptions and end in a beep and the reason, not in a thrown error.
    try {
        const Hourglass hourglass;
        WriteLogFile(path, StretchLogText());
        ShowMessage("Saved the stretch as " + path);
    } catch (const std::exception& error) {
        context_.sound.beep();
        ShowMessage(std::string("Cannot save: ") + error.what());
    }
}

void RecordedDrivesWindow::SaveCsv() {
    const std::string path = AskSave("Save as CSV", kCsvFilter, "csv", kLogFileKind);
    if (path.empty()) {
        return;
    }
    try {
        const Hourglass hourglass;
        // The CSV is made from the same log text as SaveLog, so the every-frame check box applies
        // here too.
        WriteLogCsvFile(path, StretchLogText());
        ShowMessage("Saved the stretch as " + path);
    } catch (const std::exception& error) {
        context_.sound.beep();
        ShowMessage(std::string("Cannot save: ") + error.what());
    }
}

void RecordedDrivesWindow::Replay() {
    const std::string path = AskSave("Save Replay", kReplayFilter, "kvlink", kReplayFileKind);
    if (path.empty()) {
        return;
    }
    // The stretch's start in local time, labelled as such on the session line.
    const DateTime start = DriveTime(stretch_.fromMs);
    const std::string text = DriveStretchReplayText(
        recording_, frames_, stretch_, DriveDateTimeText(start) + " local time", selectedName_);
    try {
        // On a failed write it returns before the command reaches the clipboard, so no command
        // names a file that was not written.
        WriteTextFileAtomically(path, text);
    } catch (const std::exception& error) {
        context_.sound.beep();
        ShowMessage(std::string("Cannot save: ") + error.what());
        return;
    }
    // ReplayCommandLine quotes the path for the shell; the message then names the link the console
    // must be started with.
    const std::string command = ReplayCommandLine(context_.simulator, path, context_.replayLink);
    QGuiApplication::clipboard()->setText(QString::fromStdString(command));
    ShowMessage("Saved the stretch as " + path +
                ". The command line that replays it is on the clipboard:\n" + command +
                "\nThen start the console with KORVADYNE_COM1=" + context_.replayLink +
                " and connect COM1.");
}

void RecordedDrivesWindow::DeleteDrive() {
    // The selected drive is looked up by name; with nothing selected nothing happens.
    const auto file = std::find_if(files_.begin(), files_.end(),
                                   [&](const DriveFileInfo& f) { return f.name == selectedName_; });
    if (file == files_.end()) {
        return;
    }
    // The drive the recorder is still writing can't be deleted.
    if (BeingRecorded(*file)) {
        context_.sound.beep();
        ShowMessage("This drive is being recorded now: it cannot be deleted");
        return;
    }
    // Rows were filled in files_ order, so the file's position in files_ is its table row; the
    // row's Start text names the drive in the question.
    const std::string row =
        FromLatin1(DrivesTable->item(static_cast<int>(file - files_.begin()), 0)->text());
    if (!context_.dialogs.askYesNo("Delete the recorded drive of " + row + " (" + file->name +
                                   ")? It cannot be brought back.")) {
        return;
    }
    std::error_code error;
    // The error_code overload reports a failure instead of throwing.
    std::filesystem::remove(Folder() / file->name, error);
    if (error) {
        context_.sound.beep();
        ShowMessage("Cannot delete " + file->name + ": " + error.message());
        return;
    }
    // The cache entry goes first; RefreshList then reads the folder again, and since the name is
    // gone the selection and chart are cleared.
    cache_.Forget(file->name);
    ShowMessage("Deleted " + file->name);
    RefreshList();
}

void RecordedDrivesWindow::EditSettings() {
    // The dialog opens on the settings as DriveSettingsToEdit gives them from the settings file
    // and this run's settings.
    DriveSettingsDialog dialog(DriveSettingsToEdit(context_.settingsFile, context_.settings), this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    SaveSettings(dialog.Settings());
}

void RecordedDrivesWindow::SaveSettings(const DriveSettings& settings) {
    try {
        // The settings folder is created first, so the first save works on a fresh system.
        std::filesystem::create_directories(context_.settingsFile.parent_path());
        WriteTextFileAtomically(context_.settingsFile, FormatDriveSettings(settings));
    } catch (const std::exception& error) {
        context_.sound.beep();
        ShowMessage(std::string("Cannot save the settings: ") + error.what());
        return;
    }
    // context_.settings is left as it is, which is why the message says the settings apply only
    // from the next start.
    ShowMessage("Saved the drive recorder's settings to " + context_.settingsFile.string() +
                "; they apply from the console's next start");
}

} // namespace kv
