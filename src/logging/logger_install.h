#pragma once
// The logger window in the program: "Data &LOGGER" (and "View ECU Log", through the same hook)
// opens Form4; the logger's state outlives each opening of the window.

#include "app/main_window_access.h"
#include "link/console_state.h"
#include "logging/form4.h"
#include "logging/log_buffer.h"
#include "logging/logger_state.h"

#include <QPointer>
#include <memory>
#include <string>

namespace kv {

class Printer;
struct WindowPlatform;

class LoggerWindow {
  public:
    // Everything handed in must outlive this object.
    LoggerWindow(MainWindowAccess& window, ConsoleState& state, LogBuffer& log,
                 const WindowPlatform& platform, Printer& printer);
    ~LoggerWindow();
    LoggerWindow(const LoggerWindow&) = delete;
    LoggerWindow& operator=(const LoggerWindow&) = delete;

    // Opens the window (or brings an open one to the front).
    void Open();
    // Opens it showing `text` as a closed log, as "View ECU Log" does: LogBuffer = text.
    void OpenWithLog(std::string text);

    // The open window, or nullptr.
    Form4* window() const { return form_.data(); }
    const LoggerState& state() const { return logger_; }

  private:
    MainWindowAccess& main_;
    ConsoleState& state_;
    LogBuffer& log_;
    const WindowPlatform& platform_;
    Printer& printer_;
    LoggerState logger_;
    QPointer<Form4> form_;
    HookSet hooks_;
};

// Creates the logger and plugs it into the hook ShowLogger.
[[nodiscard]] std::unique_ptr<LoggerWindow> InstallLogger(MainWindowAccess& window,
                                                          ConsoleState& state, LogBuffer& log,
                                                          const WindowPlatform& platform,
                                                          Printer& printer);

} // namespace kv
