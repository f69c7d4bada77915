// SPDX-License-Identifier: GPL-3.0-or-later
// The serial link of the main window: connect and disconnect, the link tick, the watchdog,
// the display tick, and the connected and disconnected looks.

#include "app/form1.h"
#include "app/link_help_texts.h"
#include "core/text.h"
#include "ui/adapters/widget_look.h"
#include "ui/widgets/look.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <stdexcept>

namespace kv {

namespace {

constexpr std::string_view kSavingWord = " Saving";
constexpr std::string_view kDataLogWord = "DataLog";

// Where the ECU shows its status word in the frame being received.
constexpr std::size_t kBusyWordStart = 30;
constexpr std::size_t kBusyWordLength = 7;

// How long the ECU may stay silent behind " Saving" or "DataLog" before the watchdog closes
// the link after all: far longer than it takes to store the program or send the log. An ECU
// that lost its power while saving would otherwise leave "Saving Program.." up for ever.
constexpr int kBusySilenceLimitMs = 30000;

struct PortUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void ShowHelpText(QPlainTextEdit* box, const std::string& text) {
    const QString shown = Latin1Lines(text);
    if (box->toPlainText() != shown) {
        box->setPlainText(shown);
    }
    box->show();
}

bool IsEcuTypeDigit(const std::string& type) {
    return type.size() == 1 && type[0] >= '0' && type[0] <= '9';
}

} // namespace

void form1::ConnectPort(int number) {
    GiveKeyPressedFocus();
    SerialPort& port = platform_.port;
    try {
        if (!port.isOpen()) {
            if (!port.open(number) || !port.write("*")) {
                throw PortUnavailable("open");
            }
            state_.LinkConnected = true;
            platform_.sound.beep();
        } else {
            // Moving to another port: no beep, and the link stays connected.
            port.close();
            if (!port.open(number) || !port.write("*")) {
                throw PortUnavailable("move");
            }
        }
        LCD(1)->setCaption("");
        LCD(2)->setCaption("");
        SetCaption(BuFFer_Out, "");
        ResetLinkState(state_);
        silentMs_ = 0;
        CheckPortItem(number);
        ShowConnectedState();
    } catch (const std::exception&) {
        ConnectFailed(number);
    }
}

void form1::ConnectFailed(int number) {
    // A port that opened but could not be greeted is closed again: the window is about to show
    // the disconnected look, and an open port behind it would keep the link half alive.
    const std::string why = platform_.port.lastFailure();
    if (platform_.port.isOpen()) {
        platform_.port.close();
    }
    platform_.sound.beep();
    // The box says what it always said; the device tried and the reason go into its detail.
    platform_.dialogs.showMessageWithDetail(
        " COM Port #" + std::to_string(number) + " not Avaiable ", MessageIcon::Error, why);
    ShowDisconnectedState();
}

void form1::CheckPortItem(int number) {
    for (std::size_t i = 0; i < COM.size(); ++i) {
        COM[i]->setChecked(static_cast<int>(i) + 1 == number);
    }
    disconnectItem->setChecked(number == 0);
}

void form1::disconnect_Click() {
    SerialPort& port = platform_.port;
    if (port.isOpen()) {
        port.write("q");
        port.close();
        Key_Pressed->clear();
        platform_.sound.beep();
    }
    ShowDisconnectedState();
}

void form1::Timer1_Timer() {
    led1->setColour(look::kGreen);
    if (platform_.port.isOpen()) {
        timer2_->arm();
    } else {
        ShowDisconnectedState();
        StepLogoAnimation();
    }
    ShowEcuBusyWord();
}

void form1::StepLogoAnimation() {
    switch (logoBlinkStep_) {
    case 0:
        Image1->show();
        logoBlinkStep_ = 1;
        break;
    case 1:
        Image1->hide();
        Image2->show();
        logoBlinkStep_ = 2;
        break;
    default:
        Image1->hide();
        Image2->hide();
        logoBlinkStep_ = 0;
        break;
    }
}

bool form1::EcuBusyWordShown() const {
    const std::string word = Mid(state_.receiver.DataFrame, kBusyWordStart, kBusyWordLength);
    return word == kSavingWord || word == kDataLogWord;
}

void form1::ShowEcuBusyWord() {
    const std::string word = Mid(state_.receiver.DataFrame, kBusyWordStart, kBusyWordLength);
    if (word == kSavingWord) {
        LCD(1)->setCaption("Saving Program..");
        SetBackColour(LCD(1), look::kRed);
    } else if (word == kDataLogWord) {
        LCD(1)->setCaption("Loading DataLOG..");
        SetBackColour(LCD(1), look::kRed);
    }
}

void form1::HeardFromEcu() {
    timer2_->disarm();
    silentMs_ = 0;
}

void form1::Timer2_Timer() {
    // Every character from the ECU disarms the watchdog, so each tick is one more interval of
    // silence.
    silentMs_ += timer2_->intervalMs();
    if (EcuBusyWordShown() && silentMs_ < kBusySilenceLimitMs) {
        return; // the ECU is storing its program or sending its log: silence is expected
    }
    silentMs_ = 0;
    disconnect_Click();
    timer2_->disarm();
    platform_.dialogs.showMessage("- No CONNECTION to E.C.U. -", MessageIcon::Error);
}

void form1::Timer3_Timer() {
    // At full link rate the next frame's SOH follows the EOT at once, so the tick would seldom
    // find FrameComplete set; what it shows was decoded at the EOT and stays until the next
    // one, so it runs for every frame completed since its last update. While frames keep
    // coming the tick stays armed, so the display follows each 50 ms with the latest frame;
    // the first tick without a new frame disarms it.
    if (!state_.receiver.DisplayPending) {
        timer3_->disarm();
        return;
    }
    if (!IsEcuTypeDigit(state_.live.EcuType)) {
        platform_.sound.beep();
        ResetLinkState(state_);
        disconnect_Click();
        platform_.dialogs.showMessage("Software NOT compatible with Korvadyne ECU TYPE !!!",
                                      MessageIcon::Error);
        return;
    }
    state_.receiver.DisplayPending = false;
    steps_.atDisplayTick.Run();
}

void form1::SetGaugeBackgrounds(const QColor& colour) {
    for (int n = 2; n <= 8; ++n) {
        Car(n)->setBackgroundColour(colour);
    }
}

void form1::ShowConnectedState() {
    DataFRAME->show();
    DataLABEL->show();
    SetGaugeBackgrounds(look::kBlue);
    ShowHelpText(HELP_Label1, ConnectedNavigationHelp());
    ShowHelpText(HELP_Label2, ConnectedShortCutHelp());
}

void form1::ShowDisconnectedState() {
    Frame2->AFRgauge->hide();
    state_.LinkConnected = false;
    CheckPortItem(0);
    LCD(1)->setCaption("NO CONNECTION");
    LCD(2)->setCaption("");
    Frame2->OutPUT1->setCaption("");
    SetCaption(DataFRAME->RxData_Label, "");
    SetCaption(BuFFer_Out, "No Connection");
    state_.QuickLogRecording = false;
    SetGaugeBackgrounds(look::kLightBlue);
    centre_.Show(CentreView::Disconnected);
    DataFRAME->hide();
    DataLABEL->hide();
    steps_.atDisconnectedLook.Run();
    ResetLinkState(state_);
    ShowHelpText(HELP_Label1, DisconnectedHelp());
    HELP_Label2->hide();
}

} // namespace kv
