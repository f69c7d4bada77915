// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as every feature sees it: a few general services and what a window may do
// with the main window. A feature registers its menu items and key handlers (Menus), adds its
// steps after each frame, at each display tick and at the disconnected look (Steps), asks the
// centre area for a view (Centre), and keeps its windows in a WindowSlot. The main window
// (src/app/) implements it; no feature includes anything of src/app/.

#include "core/date_format.h"
#include "shell/centre_area.h"
#include "shell/command_registry.h"
#include "shell/step_list.h"
#include "shell/window_flags.h"
#include "shell/window_slot.h"

#include <string>
#include <string_view>

class QColor;

namespace kv {

class KeyCommands;

// The main window's ordered lists of steps (places in step_places.h).
struct MainWindowSteps {
    StepList afterEachFrame;     // after each complete frame
    StepList atDisplayTick;      // at each display tick with a new frame to show
    StepList atDisconnectedLook; // at load and whenever the link closes
    StepList ecuLogArrived;      // when an ECU log block has arrived
};

class MainWindowAccess : public MainWindowSwitch {
  public:
    // --- the services ---
    virtual CommandRegistry& Menus() = 0;
    virtual MainWindowSteps& Steps() = 0;
    virtual CentreArea& Centre() = 0;
    // The main window's flags (active, chart held), read by the features.
    virtual WindowFlags& Flags() = 0;

    // --- what a window may do with the main window ---
    // The main window itself, for placing dialogs and windows beside it.
    virtual QWidget* MainWindowWidget() = 0;
    // Activates the main window and gives the keyboard focus back to its key box, so the keys
    // reach the ECU again.
    virtual void GiveKeysBack() = 0;
    // A window of the program shown beside the main window has taken the activation: the main
    // window stays active for its live display and quick log.
    virtual void KeepActiveBeside(QWidget& window) = 0;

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

    // True once the main window has begun to close (Exit, Ctrl+F4, the close box). The program
    // is ending: a wait that returns after it opens nothing, and no further request runs.
    virtual bool ExitBegun() const = 0;
};

} // namespace kv
