#pragma once
// Where the later subsystems plug into the main window. Each hook is empty until its subsystem
// sets it; the window calls it at the place and in the order its handlers give.

#include "app/main_window_access.h"

#include <functional>

namespace kv {

struct Form1Hooks {
    using Step = std::function<void()>;

    // Live display: the display tick runs UpdateLiveDisplay after a complete frame of a
    // compatible ECU; Space captures the DATA panel, Shift and Ctrl clear the capture.
    Step UpdateLiveDisplay;
    Step CapturePanel;
    Step ClearCapture;

    // Function pages and REFs points, in the post-frame order: MarkScreenRef and
    // HighlightLiveRef (only while REFs_Frame is shown), UpdateFunctionPage,
    // UpdateRefsFromScreen. ClearRefsValues runs at load and in the disconnected look.
    Step MarkScreenRef;
    Step HighlightLiveRef;
    Step UpdateFunctionPage;
    Step UpdateRefsFromScreen;
    Step ClearRefsValues;

    // Matrix tables: the grid step after every complete frame; T and "Matrix Tables" read the
    // tables; H toggles the cell history (while a grid is shown); Shift and Ctrl switch it off
    // and clear it.
    Step UpdateMatrixGrids;
    Step LoadMatrixTable;
    Step ToggleCellHistory;
    Step SwitchCellHistoryOff;
    Step ClearCellHistory;

    // The one wait for a map dump that every map request goes through (see MainWindowAccess).
    // Until it is set, a wait ends at once as if the link had closed.
    std::function<MapDumpWaitResult()> WaitForMapDump;
    std::function<bool()> MapDumpWaiting;

    // Quick data log: REC and R toggle it.
    Step ToggleQuickLog;

    // Windows and commands of the menus.
    Step SaveMap;        // File / Save Map
    Step TuningTime;     // File / Tuning Time
    Step ShowMapGraph;   // Functions / Graph 3D, key G
    Step Show3DChart;    // " &3D Chart"
    Step ShowGauges;     // "&DATA Gauges"
    Step ShowLogger;     // "Data &LOGGER"
    Step LoadEcuLog;     // ECU Logger / Load ECU Log
    Step ViewEcuLog;     // ECU Logger / View ECU Log
    Step About;          // Help / About, after the quick-log toggle
    Step FarewellScreen; // at exit, after the goodbye to the ECU; ends the program
};

inline void Run(const Form1Hooks::Step& step) {
    if (step) {
        step();
    }
}

} // namespace kv
