#pragma once
// The one way into the main window for every other part of the program. The subsystems plug
// their steps into the main window's hook slots (MainWindowHooks) and reach the window itself
// only through MainWindowAccess: hide it while their own window is open and show it again,
// write the first programmer-screen line and the receive counter while they request something
// of the ECU, send key commands, and wait for a map dump. The panels a subsystem drives are
// handed to it by the composition root; nothing outside src/app/ includes the main window.

#include "core/date_format.h"
#include "ui/widgets/secondary_window.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class QColor;

namespace kv {

class KeyCommands;

// How a wait for a map dump ended.
enum class MapDumpWaitResult {
    Ready,      // MapDumpReady was set: MapDumpText holds the dump
    LinkClosed, // the link closed meanwhile (disconnect, watchdog, port lost)
    TimedOut,   // no dump within the time limit (the wait beeped)
    Refused,    // another request was already waiting (the wait beeped)
};

// Where the subsystems plug into the main window. Each slot is empty until its subsystem sets
// it; the window calls it at the place and in the order its handlers give.
struct MainWindowHooks {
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

    // AFR cell analysis: after the grid step of every complete frame, and its window from
    // "AFR Cell &Analysis".
    Step UpdateAfrAnalysis;
    Step ShowAfrAnalysis;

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

inline void Run(const MainWindowHooks::Step& step) {
    if (step) {
        step();
    }
}

// The hook slots one subsystem has set. Destroying it empties them again, so the window never
// calls into a subsystem that is gone: a subsystem keeps its HookSet as its last member.
class HookSet {
  public:
    explicit HookSet(MainWindowHooks& hooks) : hooks_(hooks) {}
    ~HookSet() {
        for (const auto& clear : clears_) {
            clear();
        }
    }
    HookSet(const HookSet&) = delete;
    HookSet& operator=(const HookSet&) = delete;

    template <class Signature>
    void Set(std::function<Signature> MainWindowHooks::*slot,
             std::type_identity_t<std::function<Signature>> action) {
        hooks_.*slot = std::move(action);
        clears_.push_back([this, slot] { hooks_.*slot = nullptr; });
    }

  private:
    MainWindowHooks& hooks_;
    std::vector<std::function<void()>> clears_;
};

class MainWindowAccess : public MainWindowSwitch {
  public:
    // The hook slots the subsystems plug into.
    virtual MainWindowHooks& Hooks() = 0;

    // The main window itself, for placing dialogs over it.
    virtual QWidget* MainWindowWidget() = 0;
    // Activates the main window and gives the keyboard focus back to its key box, so the keys
    // reach the ECU again.
    virtual void GiveKeysBack() = 0;

    // True while the serial port is open.
    virtual bool PortOpen() const = 0;
    // The only way key commands reach the ECU.
    virtual void SendKeyCommand(std::string_view text) = 0;
    // The programmer's key commands by name, written through SendKeyCommand.
    virtual KeyCommands& Commands() = 0;

    // LCD(1), the first line of the programmer screen, with its background colour.
    virtual void ShowFirstScreenLine(const std::string& text, const QColor& background) = 0;
    // The caption of RxData_Label, the receive counter of the DATA panel.
    virtual void ShowRxDataCaption(const std::string& text) = 0;

    // The time of day the main window was loaded (the tuning-time report reads it).
    virtual DateTime ProgramStartedAt() const = 0;

    // Processes window events (frames, timers, input) until MapDumpReady is set, the link
    // closes or the time limit passes. The caller empties MapDumpText and sends its request
    // before, and reads the dump and clears MapDumpReady after.
    virtual MapDumpWaitResult WaitForMapDump() = 0;
    // True while a request waits for its dump. Another request asks first and, while one
    // waits, calls WaitForMapDump without sending anything (it is refused with a beep), so no
    // second dump is asked of the ECU.
    virtual bool WaitingForMapDump() const = 0;

    // True once the main window has begun to close (Exit, Ctrl+F4, the close box). The program
    // is ending: a wait that returns after it opens nothing, and no further request runs.
    virtual bool ExitBegun() const = 0;
};

} // namespace kv
