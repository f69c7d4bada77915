// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The features that register with the main window, installed the one way the program does
// it. The window tests and the window fuzz target install the same set through this class, so
// each subsystem added here reaches them too. This is where the main window's panels are handed
// to the subsystems that drive them.

#include "analysis/afr_analysis_install.h"
#include "app/form1.h"
#include "compare/map_compare_install.h"
#include "drives/recorded_drives_install.h"
#include "explorer/explorer_install.h"
#include "formats/log_buffer.h"
#include "link/console_state.h"
#include "live/gauges_window.h"
#include "live/live_display.h"
#include "live/quick_log_wiring.h"
#include "logging/ecu_log_wiring.h"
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

class InstalledSubsystems {
  public:
    // Call before window.Form_Load. The window, the state, the log and everything the platform
    // names must outlive this object.
    InstalledSubsystems(form1& window, ConsoleState& state, LogBuffer& log,
                        const SubsystemsPlatform& platform);
    InstalledSubsystems(const InstalledSubsystems&) = delete;
    InstalledSubsystems& operator=(const InstalledSubsystems&) = delete;

    // The one map-dump wait every map request goes through.
    MapDumpWait& MapDumpWaitShared() { return mapDumpWait_; }
    // The logger, which a crashed drive's log is opened in.
    LoggerWindow& Logger() { return *logger_; }

  private:
    MapDumpWait mapDumpWait_;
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
    // After the analysis: it compares the analysis's suggested map with the ECU's.
    std::unique_ptr<MapCompareOwner> mapCompare_;
    // After the analysis and the logger: it hands them stretches of recorded drives.
    std::unique_ptr<RecordedDrivesOwner> recordedDrives_;
    std::unique_ptr<LogExplorerOwner> logExplorer_;
};

} // namespace kv
