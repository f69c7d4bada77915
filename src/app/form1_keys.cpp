// SPDX-License-Identifier: GPL-3.0-or-later
// Key commands, the key pad and the keyboard of the main window.

#include "app/form1.h"
#include "app/program_files.h"
#include "console/key_table.h"
#include "console/quick_keys_text.h"
#include "core/scoped_flag.h"
#include "ui/adapters/widget_look.h"
#include "ui/widgets/look.h"

#include <QFileInfo>
#include <QLineEdit>

namespace kv {

void form1::SendKeyCommand(std::string_view text) {
    SerialPort& port = platform_.port;
    if (!port.isOpen()) {
        return;
    }
    port.write(text);
    led1->setColour(look::kRed);
    GiveKeyPressedFocus();
}

void form1::GiveKeyPressedFocus() {
    Key_Pressed->setFocus(Qt::OtherFocusReason);
}

void form1::PadKey_MouseDown(PadKey key) {
    Frame2->setPadColour(key, true);
    const PadKeyDefinition& definition = PadKeyDefinitionOf(key);
    if (definition.send != nullptr) {
        (commands_.*definition.send)();
    } else {
        menus_.RunKey(KeyAction::PressRecAndToggleLog);
    }
}

void form1::PadKey_MouseUp(PadKey key) {
    Frame2->setPadColour(key, false);
}

void form1::ToggleAfrDisplay() {
    QWidget* gauge = Frame2->AFRgauge;
    gauge->setVisible(gauge->isHidden());
}

void form1::Form_KeyDown(int keyCode, int /*shift*/) {
    Key_Pressed->setText(QString::number(keyCode));
    const std::optional<KeyBinding> binding = KeyBindingFor(keyCode);
    if (!binding) {
        return;
    }
    switch (binding->action) {
    case KeyAction::Send:
        (commands_.*binding->send)();
        break;
    case KeyAction::PressPadAndSend:
        Frame2->setPadColour(*binding->pad, true);
        (commands_.*binding->send)();
        break;
    case KeyAction::PressRecAndToggleLog:
        Frame2->setPadColour(PadKey::Rec, true);
        menus_.RunKey(binding->action);
        break;
    case KeyAction::ToggleAfrDisplay:
        if (state_.LinkConnected) {
            ToggleAfrDisplay();
        }
        break;
    case KeyAction::SendSpaceAndCapture:
        commands_.SendSpace();
        menus_.RunKey(binding->action);
        break;
    case KeyAction::ClearCaptureAndHistory:
    case KeyAction::ShowMapGraph:
    case KeyAction::ToggleCellHistory:
    case KeyAction::ReadMatrixTables:
        // Wholly the features' (each checks what it needs: a grid shown, the link up).
        menus_.RunKey(binding->action);
        break;
    }
}

void form1::Form_KeyUp(int /*keyCode*/, int /*shift*/) {
    // While the AFR display covers the pad, its keys keep the colours they have.
    if (Frame2->AFRgauge->isHidden()) {
        Frame2->restPadColours();
    }
    GiveKeyPressedFocus();
}

void form1::hotkeys_Click() {
    // The keys that close the box must not reach the ECU.
    ScopedFlag previewOff(keyPreview_, false);
    platform_.dialogs.showMessage(QuickKeysText(), MessageIcon::None);
}

void form1::Help1_Click() {
    const std::string path = ProgramFilePath(platform_.programFolder, kHelpFileName);
    if (!QFileInfo::exists(QString::fromStdString(path)) || platform_.help.openHelpFile(path)) {
        return;
    }
    // Without a viewer (on Debian, xdg-utils) the menu item would do nothing at all.
    const QByteArray shownPath = QString::fromStdString(path).toLatin1();
    platform_.dialogs.showMessageWithDetail(
        "No help viewer could be started.\r\nThe help file is " +
            std::string(shownPath.constData(), static_cast<std::size_t>(shownPath.size())) +
            "\r\nOpen it with a web browser.",
        MessageIcon::Information,
        "The desktop's viewer is started by xdg-open (Debian package "
        "xdg-utils).\nThe help file: " +
            path);
}

} // namespace kv
