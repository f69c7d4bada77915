// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logger window in the program: "Data &LOGGER" (and "View ECU Log", through OpenWithLog)
// opens Form4; the logger's state outlives each opening of the window.

#include "formats/log_buffer.h"
#include "link/console_state.h"
#include "logging/form4.h"
#include "logging/logger_state.h"
#include "shell/main_window_access.h"

#include <memory>
#include <optional>
#include <string>

namespace kv {

class Printer;
struct WindowPlatform;

class LoggerWindow {
  public:
    // Everything handed in must outlive this object.
    LoggerWindow(MainWindowAccess& window, ConsoleState& state, LogBuffer& log,
                 const WindowPlatform& platform, Printer& printer);
    LoggerWindow(const LoggerWindow&) = delete;
    LoggerWindow& operator=(const LoggerWindow&) = delete;

    // Opens the window (or brings an open one to the front).
    void Open();
    // Opens it showing `text` as a closed log, as "View ECU Log" does: LogBuffer = text. An
    // open window is closed first (which ends its recording), so that it shows the text.
    void OpenWithLog(std::string text);
    // Opens it showing `text` as a closed log (the open window shows it anew) with the chart's
    // cursor on sample `sample` (1 up) and its record selected. Refused, false, while the
    // logger records: the recording stays as it is.
    bool OpenWithLogAt(std::string text, int sample);

    // The open window, or nullptr.
    Form4* window() const { return form_.get(); }
    const LoggerState& state() const { return logger_; }
    // The logger's text while it records (a recording goes on across connections).
    std::optional<std::string> TextWhileRecording() const;

  private:
    MainWindowAccess& main_;
    ConsoleState& state_;
    LogBuffer& log_;
    const WindowPlatform& platform_;
    Printer& printer_;
    LoggerState logger_;
    WindowSlot<Form4> form_;
    Registrations registered_;
};

// Creates the logger and registers "Data &LOGGER".
[[nodiscard]] std::unique_ptr<LoggerWindow> InstallLogger(MainWindowAccess& window,
                                                          ConsoleState& state, LogBuffer& log,
                                                          const WindowPlatform& platform,
                                                          Printer& printer);

} // namespace kv
