// SPDX-License-Identifier: GPL-3.0-or-later
#include "explorer/explorer_install.h"

#include "core/text_file.h"
#include "drives/drive_stretch_files.h"
#include "drives/drive_summary.h"
#include "explorer/explorer_drives.h"
#include "shell/menu_places.h"
#include "ui/adapters/drive_recording_files.h"
#include "ui/adapters/recording_serial_port_format.h"

#include <QFileDialog>
#include <algorithm>
#include <cstdlib>

namespace kv {

// Without a main window, no menu item is registered and Show opens the window without placing it
// beside anything.
LogExplorerOwner::LogExplorerOwner(LogExplorerContext context) : context_(std::move(context)) {}

LogExplorerOwner::LogExplorerOwner(MainWindowAccess& window, LogExplorerContext context)
    : context_(std::move(context)), main_(&window) {
    // The menu item calls Show through `this`. The registration is held in `registered_`, so it
    // ends when the owner does.
    window.Menus().Add(MenuItem("LogExplorer", "Log E&xplorer", "Main_Functions",
                                menu_place::functions::LogExplorer, [this] { Show(); }),
                       registered_);
}

void LogExplorerOwner::Show() {
    // The factory builds the window from the stored context. It is kept beside the main window
    // before its own Show runs.
    LogExplorerWindow& window = window_.Open([this] { return new LogExplorerWindow(context_); });
    if (main_ != nullptr) {
        main_->KeepActiveBeside(window);
    }
    window.Show();
}

void LogExplorerOwner::ShowSource(ExplorerSource source) {
    Show();
    // Show runs first, so the slot holds a window by the time the source is added.
    window_.get()->AddSource(std::move(source));
}

// A cancelled dialog gives an empty list. Each chosen QString is converted to std::string.
std::vector<std::string> ChooseLogFiles(QWidget* parent, const std::string& folder) {
    const QStringList files = QFileDialog::getOpenFileNames(
        parent, QStringLiteral("Open Logs"), QString::fromStdString(folder),
        QStringLiteral("LOG files (*.KVL *.kvl)"));
    std::vector<std::string> paths;
    for (const QString& file : files) {
        paths.push_back(file.toStdString());
    }
    return paths;
}

std::string ChooseLogFolder(QWidget* parent, const std::string& folder) {
    // A cancelled dialog returns an empty QString, so the result is an empty string.
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Open a Folder of Logs"),
                                             QString::fromStdString(folder))
        .toStdString();
}

std::vector<DriveSourceChoice> DriveSourcesIn(const std::filesystem::path& folder) {
    std::vector<DriveFileInfo> files = ListDriveRecordings(folder);
    std::reverse(files.begin(), files.end()); // newest first
    std::vector<DriveSourceChoice> choices;
    for (const DriveFileInfo& file : files) {
        // A name from which a start time can be read is shown as "Drive " plus that local date and
        // time. Otherwise the file name stands as it is.
        const std::optional<std::time_t> start = DriveStartOfName(file.name);
        const DateTime startTime = start ? LocalDateTimeOf(*start) : DateTime{};
        std::string name = start ? "Drive " + DriveDateTimeText(startTime) : file.name;
        const std::filesystem::path path = folder / file.name;
        choices.push_back(
            {name, [path, name, startTime] {
                 // At most kLinkRecordingMaxBytes of the file are read.
                 const DriveRecordingRead recording =
                     ReadDriveRecording(ReadRegularFileBytes(path, kLinkRecordingMaxBytes));
                 const DriveFrames frames = DriveRecordingFrames(recording);
                 const DriveStretchTimes whole = WholeDrive(frames);
                 DriveStretchLog log = DriveStretchAsLog(recording, whole, 0, startTime);
                 return SourceFromDriveFrames(name, DriveStretch(frames, whole.fromMs, whole.toMs),
                                              std::move(log.text));
             }});
    }
    return choices;
}

std::unique_ptr<LogExplorerOwner> InstallLogExplorer(MainWindowAccess& window,
                                                     LogExplorerContext context) {
    QWidget* parent = window.MainWindowWidget();
    // Only the choosers that are missing get the desktop dialogs, so choosers the caller supplied
    // stay as they are.
    if (!context.chooseLogFiles) {
        context.chooseLogFiles = [parent](const std::string& folder) {
            return ChooseLogFiles(parent, folder);
        };
    }
    if (!context.chooseFolder) {
        context.chooseFolder = [parent](const std::string& folder) {
            return ChooseLogFolder(parent, folder);
        };
    }
    if (!context.driveSources) {
        // The drives folder as the drive recorder of this run has it.
        const char* home = std::getenv("HOME");
        // Any of these getenv results may be null. The folder comes from the drive recorder's
        // saved settings for these locations.
        const DriveFolders folders =
            DriveFoldersFor(std::getenv("XDG_STATE_HOME"), std::getenv("XDG_CONFIG_HOME"), home);
        const std::filesystem::path folder = LoadDriveSettings(folders, home).folder;
        // An empty folder leaves driveSources unset, so no drive choices are offered.
        if (!folder.empty()) {
            context.driveSources = [folder] { return DriveSourcesIn(folder); };
        }
    }
    return std::make_unique<LogExplorerOwner>(window, std::move(context));
}

} // namespace kv
