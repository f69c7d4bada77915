// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/subsystems.h"

#include "explorer/explorer_drives.h"

#include <QPlainTextEdit>

namespace kv {

LiveDisplayWidgets LiveDisplayWidgetsOf(form1& window) {
    // Each panel pointer is dereferenced here, so the window's panels must already exist when this
    // is called.
    return {*window.DataFRAME,
            *window.Frame1,
            {window.Car3, window.Car5, window.Car7},
            *window.Frame2->AFRgauge,
            *window.Frame2->AFR_display,
            *window.AFRled};
}

PageWidgets PageWidgetsOf(form1& window) {
    PageWidgets w;
    w.LCD1 = window.LCD(1);
    w.LCD2 = window.LCD(2);
    w.OutPUT1 = window.Frame2->OutPUT1;
    w.Strip1 = window.Strip1;
    w.REFs_Frame = window.REFs_Frame;
    w.TABLE_LOAD1 = window.TABLE_LOAD1;
    w.TABLE_LOAD2 = window.TABLE_LOAD2;
    // The cursor callback captures the window by reference, so the window must outlive the
    // returned widgets and anything holding this callback.
    w.Strip1_CursorMoved = [&window] { window.Strip1_CursorMoved(); };
    return w;
}

MatrixGridWidgets MatrixGridWidgetsOf(form1& window) {
    MatrixGridWidgets w;
    w.TABLE_LOAD1 = window.TABLE_LOAD1;
    w.TABLE_LOAD2 = window.TABLE_LOAD2;
    // The capture label is taken from inside DataFRAME, while both load grids go to the tables as
    // they are.
    w.CAPTure_Label = window.DataFRAME->CAPTure_Label;
    return w;
}

MapGraphWidgets MapGraphWidgetsOf(form1& window) {
    MapGraphWidgets w;
    w.MSChart1 = window.MSChart1;
    w.Car5 = window.Car5;
    // Car5 is handed over twice: once as its own field and once as the first of the five inFront
    // widgets.
    w.inFront = {window.Car5, window.Car7, window.Car3, window.led1, window.led2};
    return w;
}

InstalledSubsystems::InstalledSubsystems(form1& window, ConsoleState& state, LogBuffer& log,
                                         const SubsystemsPlatform& platform)
    : mapDumpWait_(state, platform.window.sound, platform.window.timers) {
    const WindowPlatform& p = platform.window;
    // The order of these installs matters: the ECU log and the recorded drives take *logger_, and
    // the analysis, compare and explorer read matrixTables_, so each must come after what it uses.
    liveDisplay_ = InstallLiveDisplay(window, LiveDisplayWidgetsOf(window), state, log);
    quickLog_ = InstallQuickLog(window, state, log, p.clock, p.dialogs);
    logger_ = InstallLogger(window, state, log, p, platform.printer);
    ecuLog_ = InstallEcuLog(window, state, p.clock, *logger_);
    functionPages_ = InstallFunctionPages(window, PageWidgetsOf(window), state);
    matrixTables_ =
        InstallMatrixTables(window, mapDumpWait_, MatrixGridWidgetsOf(window), state, p.sound);
    mapViews_ = InstallMapViews(
        window, mapDumpWait_, MapGraphWidgetsOf(window), state,
        {{p.dialogs, platform.printer, p.sound, p.clock, p.programFolder}, platform.makeChart});
    gaugesWindow_ = InstallGaugesWindow(window, state, log, p.timers);
    // Its map-text callback reaches mapViews_ through this, so the map views must be installed
    // first, as they are above.
    afrAnalysis_ = InstallAfrAnalysis(
        window, {state, log,
                 std::make_shared<MatrixCellsGridSource>(
                     matrixTables_->Grids(),
                     [&window](int column) { return FromLatin1(window.COL0(column)->text()); }),
                 p.dialogs, p.sound, p.clock, p.programFolder,
                 [this](const std::string& text) { mapViews_->ShowMapText(text); }, &window});
    // Both callbacks read afrAnalysis_ and matrixTables_ only when invoked, and both are installed
    // by then.
    mapCompare_ = InstallMapCompare(
        window, {state, p.dialogs, platform.printer, p.sound, p.clock, p.programFolder,
                 [this] { return afrAnalysis_->SuggestedMapText(); },
                 [this, &window] {
                     return HeadersOfGrids(matrixTables_->Grids(), [&window](int column) {
                         return FromLatin1(window.COL0(column)->text());
                     });
                 },
                 &window});
    // A stretch handed to the explorer opens it (installed below; asked only when clicked).
    recordedDrives_ = InstallRecordedDrives(
        window, *logger_, *afrAnalysis_, p.dialogs, p.sound,
        [this](std::span<const DriveFrame> frames, std::string name, std::string log) {
            logExplorer_->ShowSource(
                SourceFromDriveFrames(std::move(name), frames, std::move(log)));
        });
    logExplorer_ = InstallLogExplorer(
        window, {state,
                 log,
                 std::make_shared<MatrixCellsGridSource>(
                     matrixTables_->Grids(),
                     [&window](int column) { return FromLatin1(window.COL0(column)->text()); }),
                 p.dialogs,
                 p.clock,
                 p.programFolder,
                 {},
                 {},
                 [this](const std::string& text, int record) {
                     // When the logger cannot open the text at that record, the explorer's window
                     // reports the logger busy instead.
                     if (!logger_->OpenWithLogAt(text, record)) {
                         logExplorer_->Window()->ShowLoggerBusy();
                     }
                 },
                 {},
                 &window});
}

} // namespace kv
