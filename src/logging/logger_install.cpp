// SPDX-License-Identifier: GPL-3.0-or-later
#include "logging/logger_install.h"

#include "logging/form4.h"
#include "shell/menu_places.h"
#include "ui/adapters/window_platform.h"
#include "ui/components/byte_text_box.h"

namespace kv {

// The menu command captures `this`; `registered_` is handed the registration of the item.
LoggerWindow::LoggerWindow(MainWindowAccess& window, ConsoleState& state, LogBuffer& log,
                           const WindowPlatform& platform, Printer& printer)
    : main_(window), state_(state), log_(log), platform_(platform), printer_(printer) {
    // A command on the menu bar itself.
    main_.Menus().Add(
        MenuItem("logger", "Data &LOGGER", "", menu_place::bar::Logger, [this] { Open(); }),
        registered_);
}

// An open window only comes to the front; otherwise a new `Form4` is built over the shared state
// and `logger_`, then `Form_Load` runs.
void LoggerWindow::Open() {
    if (form_.BringToFront()) {
        return;
    }
    form_.Open(
        [this] {
            return new Form4(Form4Context{state_, log_, logger_, main_, platform_.dialogs,
                                          platform_.sound, platform_.clock, platform_.timers,
                                          printer_, platform_.programFolder});
        },
        [](Form4& form) { form.Form_Load(); });
}

// Gives the text box's text only while recording with a window open; otherwise nothing.
std::optional<std::string> LoggerWindow::TextWhileRecording() const {
    if (!logger_.LoggerRecording || form_.get() == nullptr) {
        return std::nullopt;
    }
    return form_.get()->LogText->Text();
}

void LoggerWindow::OpenWithLog(std::string text) {
    // An open window shows the text it was opened with: it opens again on the new one.
    if (!form_.Close()) {
        return;
    }
    // Set before `Open` so the new window is built over the new text.
    log_.text = std::move(text);
    Open();
}

bool LoggerWindow::OpenWithLogAt(std::string text, int sample) {
    if (logger_.LoggerRecording) {
        return false;
    }
    // Taken before `Open`, since `Open` only brings an open window forward and it would keep
    // showing its old log.
    const bool wasOpen = form_.IsOpen();
    log_.text = std::move(text);
    Open();
    Form4* form = form_.get();
    // `Open` may leave no window, and then no cursor can be placed.
    if (form == nullptr) {
        return false;
    }
    if (wasOpen) {
        form->Quick_Click(); // the open window shows the log handed in
    }
    // The cursor is placed only after the window shows the handed-in log.
    form->PutCursorOn(sample);
    return true;
}

std::unique_ptr<LoggerWindow> InstallLogger(MainWindowAccess& window, ConsoleState& state,
                                            LogBuffer& log, const WindowPlatform& platform,
                                            Printer& printer) {
    return std::make_unique<LoggerWindow>(window, state, log, platform, printer);
}

} // namespace kv
