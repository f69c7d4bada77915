#include "logging/logger_install.h"

#include "logging/form4.h"
#include "ui/adapters/window_platform.h"

namespace kv {

LoggerWindow::LoggerWindow(MainWindowAccess& window, ConsoleState& state, LogBuffer& log,
                           const WindowPlatform& platform, Printer& printer)
    : main_(window), state_(state), log_(log), platform_(platform), printer_(printer),
      hooks_(window.Hooks()) {
    hooks_.Set(&MainWindowHooks::ShowLogger, [this] { Open(); });
}

LoggerWindow::~LoggerWindow() {
    delete form_.data();
}

void LoggerWindow::Open() {
    if (form_) {
        form_->raise();
        form_->activateWindow();
        return;
    }
    form_ = new Form4(Form4Context{state_, log_, logger_, main_, platform_.dialogs, platform_.sound,
                                   platform_.clock, platform_.timers, printer_,
                                   platform_.programFolder});
    form_->Form_Load();
}

void LoggerWindow::OpenWithLog(std::string text) {
    log_.text = std::move(text);
    Open();
}

std::unique_ptr<LoggerWindow> InstallLogger(MainWindowAccess& window, ConsoleState& state,
                                            LogBuffer& log, const WindowPlatform& platform,
                                            Printer& printer) {
    return std::make_unique<LoggerWindow>(window, state, log, platform, printer);
}

} // namespace kv
