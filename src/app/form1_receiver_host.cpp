#include "app/form1_receiver_host.h"

#include "app/form1.h"
#include "ui/adapters/widget_look.h"
#include "ui/widgets/look.h"

#include <QAction>

namespace kv {

void Form1ReceiverHost::DisarmWatchdog() {
    window_.HeardFromEcu();
}

void Form1ReceiverHost::ShowInnerBlockProgress(std::size_t length) {
    SetCaption(window_.DataFRAME->RxData_Label, std::to_string(length));
}

void Form1ReceiverHost::BlinkReceiveLed() {
    LedCircle* led = window_.led2;
    if (led->colour() == look::kGreen) {
        led->setColour(look::kRed);
    } else if (led->colour() == look::kRed) {
        led->setColour(look::kGreen);
    }
}

void Form1ReceiverHost::ShowRawRefsText(const std::string& text) {
    if (IsShown(window_.REFs_OUTput)) {
        SetCaption(window_.REFs_OUTput, text);
    }
}

void Form1ReceiverHost::EcuLogArrived() {
    window_.SendKeyCommand("*");
    window_.ViewLog->setEnabled(true);
}

void Form1ReceiverHost::UpdateProgrammerScreen() {
    window_.UpdateProgrammerScreen();
}

bool Form1ReceiverHost::RefsFrameVisible() const {
    return IsShown(window_.REFs_Frame);
}

void Form1ReceiverHost::MarkScreenRef() {
    Run(window_.hooks_.MarkScreenRef);
}
void Form1ReceiverHost::HighlightLiveRef() {
    Run(window_.hooks_.HighlightLiveRef);
}
void Form1ReceiverHost::UpdateFunctionPage() {
    Run(window_.hooks_.UpdateFunctionPage);
}
void Form1ReceiverHost::UpdateRefsFromScreen() {
    Run(window_.hooks_.UpdateRefsFromScreen);
}
void Form1ReceiverHost::UpdateMatrixGrids() {
    Run(window_.hooks_.UpdateMatrixGrids);
    Run(window_.hooks_.UpdateAfrAnalysis);
}

void Form1ReceiverHost::ArmDisplayTick() {
    window_.Timer3().arm();
}

void Form1ReceiverHost::Beep() {
    window_.platform_.sound.beep();
}

void Form1ReceiverHost::ShowCommError(const std::string& message) {
    window_.platform_.dialogs.showMessage(message, MessageIcon::Error);
}

} // namespace kv
