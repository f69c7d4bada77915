// SPDX-License-Identifier: GPL-3.0-or-later
// The Korvadyne Console: the main window against the real serial port, message boxes, sound,
// clock and timers.

#include "app/command_line.h"
#include "app/form1.h"
#include "app/program_folder.h"
#include "app/splash_screens.h"
#include "app/subsystems.h"
#include "core/text_file.h"
#include "formats/log_buffer.h"
#include "link/console_state.h"
#include "logging/drive_marks.h"
#include "logging/drive_recovery.h"
#include "maps/map_views.h"
#include "ui/adapters/clock.h"
#include "ui/adapters/drive_recording_port.h"
#include "ui/adapters/help_viewer.h"
#include "ui/adapters/qt_dialogs.h"
#include "ui/adapters/qt_file_dialog_folders.h"
#include "ui/adapters/qt_printer.h"
#include "ui/adapters/qt_serial_port.h"
#include "ui/adapters/qt_serial_port_list.h"
#include "ui/adapters/qt_tick_timer.h"
#include "ui/adapters/recording_serial_port.h"
#include "ui/adapters/sound.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// The one place the console looks for its files: beside the executable, else in the share
// folder of an installed program.
std::string ProgramFolderOfThisExecutable() {
    return kv::ProgramFolder(QApplication::applicationDirPath().toStdString()).string();
}

// The console repaints small parts of its window many times a second: the receive LED and the
// programmer screen at every frame, needles and values at every display tick. Through X shared
// memory, a repaint that touches what the X server was last handed must first wait for the
// server to finish with it, a round trip at nearly every frame; handing those few pixels over
// the connection instead costs less. A setting of the user's own is left alone.
void PreferSmallRepaintsOnX() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // The command line is read before Qt starts: a wrong argument, the help, the version and
    // the list of ports need no display.
    if (kv::AsksForHelp(argc, argv)) {
        std::fputs(kv::ConsoleHelpText().c_str(), stdout);
        return 0;
    }
    if (kv::AsksForVersion(argc, argv)) {
        std::fputs(kv::ConsoleVersionText().c_str(), stdout);
        return 0;
    }
    const kv::ConsoleCommandLine commandLine = kv::ParseConsoleCommandLine(
        std::vector<std::string>(argv + 1, argv + argc), std::getenv(kv::kRecordLinkVariable));
    if (!commandLine.error.empty()) {
        std::fprintf(stderr, "korvadyne: %s\n", commandLine.error.c_str());
        return 2;
    }
    if (commandLine.listPorts) {
        std::fputs(kv::SerialPortListText(kv::RunningSystemPortNaming(commandLine.ports)).c_str(),
                   stdout);
        return 0;
    }
    PreferSmallRepaintsOnX();
    QApplication app(argc, argv);
    // The application object applied the user's locale to the C library. Every number the
    // console reads or writes goes through its own formatter, which uses "." everywhere; this
    // keeps a comma-decimal locale away from anything that still asks the C library.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("KORVADYNE"));
    // Every window of the program carries its icon, built into the program.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvadyne/korvadyne.svg")));

    kv::ConsoleState state;
    kv::LogBuffer logBuffer;
    kv::QtDialogs qtDialogs;
    // The file dialogs start where the user may write and remember the folder last used.
    kv::QtFileDialogFolders dialogFolders;
    kv::FolderRememberingDialogs dialogs(qtDialogs, dialogFolders);
    kv::QtSerialPort serialPort(kv::RunningSystemPortNaming(commandLine.ports));
    // With --record-link the console talks through a port that records the link.
    std::optional<kv::LinkRecorder> linkRecorder;
    std::optional<kv::RecordingSerialPort> recordingPort;
    if (!commandLine.recordLink.empty()) {
        try {
            linkRecorder.emplace(commandLine.recordLink);
        } catch (const kv::FileError& error) {
            std::fprintf(stderr, "korvadyne: %s\n", error.what());
            return 1;
        }
        recordingPort.emplace(serialPort, *linkRecorder, dialogs);
    }
    kv::SerialPort& linkPort =
        recordingPort ? static_cast<kv::SerialPort&>(*recordingPort) : serialPort;
    kv::QtTimerFactory timers;
    // Every connection is recorded as a drive, unless the settings or the command line say no.
    kv::DriveSettings driveSettings = kv::LoadDriveSettings(
        kv::DriveFoldersFor(std::getenv("XDG_STATE_HOME"), std::getenv("XDG_CONFIG_HOME"),
                            std::getenv("HOME")),
        std::getenv("HOME"));
    driveSettings.enabled =
        driveSettings.enabled && !commandLine.noDriveRecording && !driveSettings.folder.empty();
    std::optional<kv::DriveRecordingPort> drivePort;
    if (driveSettings.enabled) {
        drivePort.emplace(linkPort, driveSettings, timers, dialogs);
        logBuffer.driveMarks = [&drivePort](std::string_view mark) { drivePort->Mark(mark); };
    }
    kv::SerialPort& port = drivePort ? static_cast<kv::SerialPort&>(*drivePort) : linkPort;
    kv::QtSound sound;
    kv::QtClock clock;
    kv::DesktopHelpViewer help;
    const kv::WindowPlatform platform{
        port, dialogs, sound, clock, timers, help, ProgramFolderOfThisExecutable()};

    kv::form1 window(state, platform);
    kv::QtPrinter printer; // the logger and the map text window print on it
    kv::InstalledSubsystems subsystems(window, state, logBuffer,
                                       {platform, printer, kv::QtMapChartFactory()});
    // The splash window ends the program at exit, so it is installed by the program alone.
    const auto splashScreens = kv::InstallSplashScreens(window, platform, kv::EndProgram);
    if (drivePort) {
        // A log that records across a new connection starts its recording too.
        drivePort->SetCarryOver([&subsystems] {
            std::vector<std::string> marks;
            if (const auto text = subsystems.Logger().TextWhileRecording()) {
                marks.push_back(kv::FormatDriveMark(kv::DriveMarkKind::LogText, *text));
            }
            return marks;
        });
    }
    window.Form_Load();
    window.show();
    window.activateWindow();
    if (driveSettings.enabled) {
        // A drive that ended in a crash while a log was recording is offered back.
        QTimer::singleShot(0, &window, [&] {
            if (const auto recovery = kv::FindDriveToRecover(driveSettings.folder)) {
                kv::OfferDriveRecovery(*recovery, dialogs, [&](std::string log) {
                    subsystems.Logger().OpenWithLog(std::move(log));
                });
            }
        });
    }
    const int status = app.exec();
    kv::MarkDrive(logBuffer, kv::DriveMarkKind::Exit);
    logBuffer.driveMarks = nullptr;
    if (drivePort) {
        drivePort->Sync();
    }
    return status;
}
