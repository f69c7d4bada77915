// SPDX-License-Identifier: GPL-3.0-or-later
#include "drives/recorded_drives_install.h"

#include "analysis/afr_analysis_install.h"
#include "drives/drive_settings_dialog.h"
#include "logging/logger_install.h"
#include "shell/menu_places.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <chrono>
#include <cstdlib>

namespace kv {

namespace {

// The simulator beside the console (installed together), in the build tree's sim folder, or
// by its name on the PATH.
std::string SimulatorProgram() {
    // The first candidate that is an executable file wins, and its canonical path resolves the
    // "../.." of the build tree; if none is found, the bare name is left for the shell's PATH
    // search when the command is run.
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {here + "/korvadyne-ecu-sim", here + "/../../sim/korvadyne-ecu-sim"}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable()) {
            return info.canonicalFilePath().toStdString();
        }
    }
    return "korvadyne-ecu-sim";
}

} // namespace

// The menu action captures `this`, so the owner must stay where it is; copying is deleted, and
// `registered_` holds the menu registration for the owner's life.
RecordedDrivesOwner::RecordedDrivesOwner(MainWindowAccess& window, RecordedDrivesContext context)
    : context_(std::move(context)), main_(window) {
    window.Menus().Add(MenuItem("RecordedDrives", "Recorded &Drives", "Main_Functions",
                                menu_place::functions::RecordedDrives, [this] { Show(); }),
                       registered_);
}

void RecordedDrivesOwner::Show() {
    // The window is made on first use from a copy of context_ and is kept for the rest of the run;
    // later calls reuse it.
    RecordedDrivesWindow& window =
        window_.Open([this] { return new RecordedDrivesWindow(context_); });
    // The main window stays active while this window sits beside it.
    main_.KeepActiveBeside(window);
    window.Show();
}

RecordedDrivesContext RecordedDrivesContextOf(MainWindowAccess& window, LoggerWindow& logger,
                                              AfrAnalysisOwner& analysis, Dialogs& dialogs,
                                              Sound& sound,
                                              RecordedDrivesContext::Explore explore) {
    // Any of these variables may be unset; DriveFoldersFor gets them as they are and picks the
    // drives folder and the settings file from them.
    const char* home = std::getenv("HOME");
    const DriveFolders folders =
        DriveFoldersFor(std::getenv("XDG_STATE_HOME"), std::getenv("XDG_CONFIG_HOME"), home);
    DriveSettings defaults;
    defaults.folder = folders.drives;
    // The settings file as the console's start read it (which reported its problems then).
    RecordedDrivesContext context{DriveSettingsToEdit(folders.settingsFile, defaults),
                                  folders.settingsFile, dialogs, sound};
    // The logger and the analysis are captured by reference, so both must outlive the context and
    // every window made from it.
    context.loggerRecording = [&logger] { return logger.state().LoggerRecording; };
    context.openInLogger = [&logger](std::string text) { logger.OpenWithLog(std::move(text)); };
    context.analyseAfr = [&analysis](std::vector<AfrSample> samples, std::size_t frames,
                                     std::string name) {
        analysis.ShowSamples(std::move(samples), frames, std::move(name));
    };
    context.explore = std::move(explore);
    context.simulator = SimulatorProgram();
    // Whole seconds since the epoch, less one, so a recording whose last write falls within the
    // second the run started still passes BeingRecorded's >= test.
    context.runStartedAt = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count() -
                           1;
    context.mainWindow = window.MainWindowWidget();
    return context;
}

std::unique_ptr<RecordedDrivesOwner>
InstallRecordedDrives(MainWindowAccess& window, LoggerWindow& logger, AfrAnalysisOwner& analysis,
                      Dialogs& dialogs, Sound& sound, RecordedDrivesContext::Explore explore) {
    // The context is built once here and moved into the owner, which registers the menu entry in
    // its constructor.
    return std::make_unique<RecordedDrivesOwner>(
        window,
        RecordedDrivesContextOf(window, logger, analysis, dialogs, sound, std::move(explore)));
}

} // namespace kv
