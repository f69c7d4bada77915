#pragma once
// The subsystems that plug into the main window's hooks, installed the one way the program does
// it. The window tests and the window fuzz target install the same set through this class, so
// each subsystem added here reaches them too. This is where the main window's panels are handed
// to the subsystems that drive them.

#include "app/form1.h"
#include "analysis/afr_analysis_install.h"
#include "link/console_state.h"
#include "live/gauges_window.h"
#include "live/live_display.h"
#include "live/quick_log_wiring.h"
#include "logging/ecu_log_wiring.h"
#include "logging/log_buffer.h"
#include "logging/logger_install.h"
#include "maps/map_chart.h"
#include "maps/map_views.h"
#include "pages/pages_install.h"
#include "tables/map_dump_wait.h"
#include "tables/tables_install.h"
#include "ui/adapters/printer.h"

#include <memory>

namespace kv {

// What the subsystems need beyond the main window's own platform.
struct SubsystemsPlatform {
    const WindowPlatform& window;
    Printer& printer;          // the logger and the map text window print on it
    MapChartFactory makeChart; // the 3D chart window and the map graph
};

// The panels of the main window, as each subsystem that drives them takes them.
LiveDisplayWidgets LiveDisplayWidgetsOf(form1& window);
PageWidgets PageWidgetsOf(form1& window);
MatrixGridWidgets MatrixGridWidgetsOf(form1& window);
MapGraphWidgets MapGraphWidgetsOf(form1& window);

// The one map-dump wait, plugged into the hooks WaitForMapDump and MapDumpWaiting.
class SharedMapDumpWait {
  public:
    SharedMapDumpWait(MainWindowAccess& window, ConsoleState& state, Sound& sound,
                      TimerFactory& timers);

    MapDumpWait& Wait() { return wait_; }

  private:
    MapDumpWait wait_;
    HookSet hooks_;
};

class InstalledSubsystems {
  public:
    // Call before window.Form_Load. The window, the state, the log and everything the platform
    // names must outlive this object.
    InstalledSubsystems(form1& window, ConsoleState& state, LogBuffer& log,
                        const SubsystemsPlatform& platform);
    InstalledSubsystems(const InstalledSubsystems&) = delete;
    InstalledSubsystems& operator=(const InstalledSubsystems&) = delete;

  private:
    SharedMapDumpWait mapDumpWait_;
    std::unique_ptr<LiveDisplay> liveDisplay_;
    std::unique_ptr<QuickLogCommands> quickLog_;
    std::unique_ptr<LoggerWindow> logger_;
    std::unique_ptr<EcuLogCommands> ecuLog_;
    std::unique_ptr<FunctionPages> functionPages_;
    std::unique_ptr<MatrixTables> matrixTables_;
    std::unique_ptr<MapViews> mapViews_;
    std::unique_ptr<GaugesWindow> gaugesWindow_;
    // Last: it reads the grids and shows its suggested map through the map views.
    std::unique_ptr<AfrAnalysisOwner> afrAnalysis_;
};

} // namespace kv
