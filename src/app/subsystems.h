#pragma once
// The subsystems that plug into the main window's hooks, installed the one way the program does
// it. The window tests and the window fuzz target install the same set through this class, so
// each subsystem added here reaches them too.

#include "app/form1.h"
#include "link/console_state.h"
#include "logging/log_buffer.h"
#include "logging/logger_install.h"
#include "maps/map_chart.h"
#include "maps/map_dump_wait.h"
#include "maps/map_views.h"
#include "pages/pages_install.h"
#include "tables/tables_install.h"
#include "ui/adapters/printer.h"

#include <memory>

namespace kv {

// What the subsystems need beyond the main window's own platform.
struct SubsystemsPlatform {
    const Form1Platform& window;
    Printer& printer;          // the logger and the map text window print on it
    MapChartFactory makeChart; // the 3D chart window and the map graph
};

class InstalledSubsystems {
  public:
    // Call before window.Form_Load. The window, the state, the log and everything the platform
    // names must outlive this object.
    InstalledSubsystems(form1& window, ConsoleState& state, LogBuffer& log,
                        const SubsystemsPlatform& platform);
    ~InstalledSubsystems();
    InstalledSubsystems(const InstalledSubsystems&) = delete;
    InstalledSubsystems& operator=(const InstalledSubsystems&) = delete;

  private:
    form1& window_;
    MapDumpWait mapDumpWait_;
    std::unique_ptr<LoggerWindow> logger_;
    std::unique_ptr<FunctionPages> functionPages_;
    std::unique_ptr<MatrixTables> matrixTables_;
    std::unique_ptr<MapViews> mapViews_;
};

} // namespace kv
