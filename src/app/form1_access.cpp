// SPDX-License-Identifier: GPL-3.0-or-later
// What the other windows of the program may do with the main window.

#include "app/form1.h"
#include "ui/adapters/widget_look.h"

namespace kv {

// A window of the program (gauges, logger, maps) takes the main window's place: the main
// window gives up the activation itself, as the About window takes it, because the platform may
// report the change late or never, and meanwhile a running quick log would go on filling
// LogBuffer under the window that reads it.
void form1::HideMainWindow() {
    Form_Deactivate();
    hide();
}

void form1::ShowMainWindow() {
    show();
    raise();
    activateWindow();
}

void form1::GiveKeysBack() {
    activateWindow();
    GiveKeyPressedFocus();
}

bool form1::PortOpen() const {
    return platform_.port.isOpen();
}

void form1::ShowFirstScreenLine(const std::string& text, const QColor& background) {
    LCD(1)->setCaption(text);
    SetBackColour(LCD(1), background);
}

void form1::ShowRxDataCaption(const std::string& text) {
    DataFRAME->RxData_Label->setCaption(text);
}

void form1::KeepActiveBeside(QWidget& window) {
    for (const QPointer<QWidget>& beside : besideWindows_) {
        if (beside == &window) {
            return;
        }
    }
    std::erase_if(besideWindows_, [](const QPointer<QWidget>& w) { return w.isNull(); });
    besideWindows_.emplace_back(&window);
}

bool form1::IsBeside(const QWidget* window) const {
    for (const QPointer<QWidget>& beside : besideWindows_) {
        if (beside == window) {
            return true;
        }
    }
    return false;
}

} // namespace kv
