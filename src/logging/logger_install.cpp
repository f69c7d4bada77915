#include "logging/logger_install.h"

#include "app/form1.h"
#include "logging/form4.h"

namespace kv {

LoggerWindow::LoggerWindow(form1& window, ConsoleState& state, LogBuffer& log,
                           const Form1Platform& platform, Printer& printer)
    : main_(window), state_(state), log_(log), platform_(platform), printer_(printer) {}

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

std::unique_ptr<LoggerWindow> InstallLogger(form1& window, ConsoleState& state, LogBuffer& log,
                                            const Form1Platform& platform, Printer& printer) {
    auto logger = std::make_unique<LoggerWindow>(window, state, log, platform, printer);
    window.Hooks().ShowLogger = [raw = logger.get()] { raw->Open(); };
    return logger;
}

} // namespace kv
