#pragma once
// What the other windows of the program (maps, 3D chart, gauges, logger) may do with the main
// window: hide it while they are open and show it again, write the first programmer-screen line
// and the receive counter while they request something of the ECU, send key commands, and wait
// for a map dump. They reach the main window only through this, never through all of form1.

#include <string>
#include <string_view>

class QColor;
class QWidget;

namespace kv {

// How a wait for a map dump ended.
enum class MapDumpWaitResult {
    Ready,      // MapDumpReady was set: MapDumpText holds the dump
    LinkClosed, // the link closed meanwhile (disconnect, watchdog, port lost)
    TimedOut,   // no dump within the time limit (the wait beeped)
    Refused,    // another request was already waiting (the wait beeped)
};

class MainWindowAccess {
  public:
    virtual ~MainWindowAccess() = default;

    // The main window itself, for placing dialogs over it.
    virtual QWidget* MainWindowWidget() = 0;
    virtual void HideMainWindow() = 0;
    virtual void ShowMainWindow() = 0;

    // True while the serial port is open.
    virtual bool PortOpen() const = 0;
    // The only way key commands reach the ECU.
    virtual void SendKeyCommand(std::string_view text) = 0;

    // LCD(1), the first line of the programmer screen, with its background colour.
    virtual void ShowFirstScreenLine(const std::string& text, const QColor& background) = 0;
    // The caption of RxData_Label, the receive counter of the DATA panel.
    virtual void ShowRxDataCaption(const std::string& text) = 0;

    // Processes window events (frames, timers, input) until MapDumpReady is set, the link
    // closes or the time limit passes. The caller empties MapDumpText and sends its request
    // before, and reads the dump and clears MapDumpReady after.
    virtual MapDumpWaitResult WaitForMapDump() = 0;
    // True while a request waits for its dump. Another request asks first and, while one
    // waits, calls WaitForMapDump without sending anything (it is refused with a beep), so no
    // second dump is asked of the ECU.
    virtual bool WaitingForMapDump() const = 0;
};

} // namespace kv
