#include "app/subsystems.h"

#include "live/gauges_window.h"
#include "live/live_display.h"
#include "live/quick_log_wiring.h"
#include "logging/ecu_log_wiring.h"

namespace kv {

InstalledSubsystems::InstalledSubsystems(form1& window, ConsoleState& state, LogBuffer& log,
                                         const SubsystemsPlatform& platform)
    : window_(window), mapDumpWait_(state, platform.window.sound, platform.window.timers) {
    const Form1Platform& p = platform.window;
    window.Hooks().WaitForMapDump = [this] { return mapDumpWait_.Wait(); };
    window.Hooks().MapDumpWaiting = [this] { return mapDumpWait_.Waiting(); };
    InstallLiveDisplay(window, state, log);
    InstallQuickLog(window, state, log, p.clock, p.dialogs);
    logger_ = InstallLogger(window, state, log, p, platform.printer);
    InstallEcuLog(window, state, p.clock, *logger_);
    functionPages_ = InstallFunctionPages(window, state);
    matrixTables_ = InstallMatrixTables(window, state, p.sound);
    mapViews_ = InstallMapViews(
        window, state,
        {{p.dialogs, platform.printer, p.sound, p.clock, p.programFolder}, platform.makeChart});
    InstallGaugesWindow(window.Hooks(), window, state, log, p.timers);
}

InstalledSubsystems::~InstalledSubsystems() {
    window_.Hooks().WaitForMapDump = nullptr;
    window_.Hooks().MapDumpWaiting = nullptr;
}

} // namespace kv
