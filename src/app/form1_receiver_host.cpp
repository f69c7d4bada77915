// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form1_receiver_host.h"

#include "app/form1.h"
#include "ui/adapters/widget_look.h"
#include "ui/widgets/look.h"

namespace kv {

void Form1ReceiverHost::DisarmWatchdog() {
    window_.HeardFromEcu();
}

void Form1ReceiverHost::ShowInnerBlockProgress(std::size_t length) {
    SetCaption(window_.DataFRAME->RxData_Label, std::to_string(length));
}

void Form1ReceiverHost::BlinkReceiveLed() {
    // The LED swaps between green and red on each call. Any other colour is left as it is, so it
    // blinks only after something has set it green or red.
    LedCircle* led = window_.led2;
    if (led->colour() == look::kGreen) {
        led->setColour(look::kRed);
    } else if (led->colour() == look::kRed) {
        led->setColour(look::kGreen);
    }
}

void Form1ReceiverHost::ShowRawRefsText(const std::string& text) {
    // The raw text is written only while the view is shown; double-clicking the data label toggles
    // it.
    if (IsShown(window_.REFs_OUTput)) {
        SetCaption(window_.REFs_OUTput, text);
    }
}

void Form1ReceiverHost::EcuLogArrived() {
    window_.steps_.ecuLogArrived.Run();
}

void Form1ReceiverHost::RunFrameSteps() {
    window_.steps_.afterEachFrame.Run();
}

void Form1ReceiverHost::Beep() {
    window_.platform_.sound.beep();
}

void Form1ReceiverHost::ShowCommError(const std::string& message) {
    window_.platform_.dialogs.showMessage(message, MessageIcon::Error);
}

} // namespace kv
