// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form1.h"

#include "app/form1_receiver_host.h"
#include "console/qt_virtual_key.h"
#include "link/data_frame_decoder.h"
#include "shell/step_places.h"
#include "ui/adapters/qt_dialogs.h"
#include "ui/adapters/resize_keeper.h"
#include "ui/adapters/twips.h"
#include "ui/widgets/place_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <stdexcept>

namespace kv {

namespace {

// Periods in milliseconds of timer1_, timer2_ and timer3_, which run Timer1_Timer, Timer2_Timer
// and Timer3_Timer.
constexpr int kLinkTickMs = 250;
constexpr int kWatchdogMs = 1000;
constexpr int kDisplayTickMs = 50;

// The shift state of a key event: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftState(Qt::KeyboardModifiers modifiers) {
    // Example: Ctrl with Shift gives 2 | 1 = 3, and Alt alone gives 4.
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

} // namespace

form1::form1(ConsoleState& state, const WindowPlatform& platform, QWidget* parent)
    : QMainWindow(parent), state_(state), platform_(platform) {
    setObjectName(QStringLiteral("form1"));
    setWindowTitle(QStringLiteral("Korvadyne Darovuradu Systems"));

    // The host is made first because the receiver is built with a reference to it.
    receiverHost_ = std::make_unique<Form1ReceiverHost>(*this);
    receiver_ = std::make_unique<FrameReceiver>(state_, *receiverHost_);
    timer1_ = platform_.timers.create(kLinkTickMs);
    timer2_ = platform_.timers.create(kWatchdogMs);
    timer3_ = platform_.timers.create(kDisplayTickMs);
    // The handlers capture this. The timers are created here but armed later: timer1_ in
    // Form_Load, and timer3_ by a step after each frame.
    timer1_->setHandler([this] { Timer1_Timer(); });
    timer2_->setHandler([this] { Timer2_Timer(); });
    timer3_->setHandler([this] { Timer3_Timer(); });

    BuildLayout();
    // Comes after BuildLayout because these widgets are made there.
    centre_.SetParts(
        {Frame1, TABLE_LOAD1, TABLE_LOAD2, MSChart1, HELP_Label1, REFs_Frame, Label_Ref});
    BuildMenus();
    AddOwnSteps();
    ConnectSignals();
    resizer_ = new ResizeKeeper(
        client, QSize(TwipsToPixels(kClientWidthTwips), TwipsToPixels(kClientHeightTwips)));
    // The window's height adds the menu bar to the client size that the resize keeper holds.
    resize(client->size().width(), client->size().height() + menuBar()->sizeHint().height());

    // Each received character is handed on as a receive event one character long.
    platform_.port.setReceiveHandler(
        [this](char c) { MSComm1_OnComm(kCommEventReceive, std::string_view(&c, 1)); });
    // Installed on the whole application so that key events of every child widget reach
    // eventFilter for key preview.
    qApp->installEventFilter(this);
}

void form1::AddOwnSteps() {
    namespace after = step_place::after_frame;
    StepList& frame = steps_.afterEachFrame;
    // Decode fills state_.live from the receiver's last data frame, and the display tick step arms
    // timer3_ once per frame.
    frame.Add(
        after::ProgrammerScreen, "programmer screen", StepFailure::StopsTheRun,
        [this] { UpdateProgrammerScreen(); }, own_);
    frame.Add(
        after::Decode, "decode", StepFailure::StopsTheRun,
        [this] { DecodeDataFrame(state_.receiver.LastDataFrame, state_.live); }, own_);
    frame.Add(
        after::ArmDisplayTick, "arm display tick", StepFailure::StopsTheRun,
        [this] { timer3_->arm(); }, own_);
    // The ECU is told its log arrived.
    steps_.ecuLogArrived.Add(
        step_place::ecu_log_arrived::Acknowledge, "acknowledge", StepFailure::StopsTheRun,
        [this] { SendKeyCommand("*"); }, own_);
}

void form1::SetSplashScreens(std::function<void()> about, std::function<void()> farewell) {
    aboutScreen_ = std::move(about);
    farewellScreen_ = std::move(farewell);
}

form1::~form1() {
    // Both hooks are removed so that neither the application nor the port calls into a destroyed
    // window.
    qApp->removeEventFilter(this);
    platform_.port.setReceiveHandler(nullptr);
}

void form1::Form_Load() {
    // Set first, so showEvent runs Form_Load only on the first show.
    loaded_ = true;
    // Both timers stop while the disconnected look is set up; only timer1_ is armed again at the
    // end, and timer2_ stays off.
    timer1_->disarm();
    timer2_->disarm();
    PlaceWindow(*this);
    // From here on eventFilter takes the window's keys; before the first show they go to their
    // widgets.
    keyPreview_ = true;
    state_.receiver.InDataFrame = false;
    ShowDisconnectedState();
    steps_.atDisconnectedLook.Run();
    Strip1->clear();
    Strip1->setSpan(16);
    timer1_->arm();
    centre_.Show(CentreView::Disconnected);
    state_.LinkConnected = false;
    ProgramStartTime = platform_.clock.now();
    GiveKeyPressedFocus();
}

void form1::showEvent(QShowEvent* event) {
    if (!loaded_) {
        Form_Load();
    }
    QMainWindow::showEvent(event);
}

void form1::Form_Activate() {
    flags_.MainWindowActive = true;
    state_.page.PageLayoutDone = false;
}

void form1::Form_Deactivate() {
    flags_.MainWindowActive = false;
    state_.QuickLogRecording = false;
}

void form1::Form_Unload() {
    // From here on the program ends: a map request whose wait the goodbye ends opens nothing.
    exitBegun_ = true;
    // A "q" is written before the port closes, and only when the port is open. The timers are then
    // stopped after the link is down, and the farewell screen comes last.
    SerialPort& port = platform_.port;
    if (port.isOpen()) {
        port.write("q");
        port.close();
        state_.LinkConnected = false;
    }
    timer1_->disarm();
    timer2_->disarm();
    timer3_->disarm();
    if (farewellScreen_) {
        farewellScreen_();
    }
}

void form1::About_Click() {
    menus_.RunKey(KeyAction::PressRecAndToggleLog); // the quick-log toggle of R and REC
    if (aboutScreen_) {
        aboutScreen_();
    }
}

void form1::exit_Click() {
    close();
}

// Both the window's close button and exit_Click come through here, so the unload runs on either
// path.
void form1::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

bool form1::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
        // Coming back from a message box is no activation: the window never left.
        if (!flags_.MainWindowActive) {
            Form_Activate();
        }
        break;
    case QEvent::WindowDeactivate: {
        // Only another window of the program takes the activation away; a message box or
        // common dialog passing over the window does not, nor a window shown beside it, nor
        // another program.
        const QWidget* next = QApplication::activeWindow();
        if (next != nullptr && next != this && !IsCommonDialog(next) && !IsBeside(next)) {
            Form_Deactivate();
        }
        break;
    }
    default:
        break;
    }
    return QMainWindow::event(event);
}

bool form1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && keyPreview_) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only presses and releases of widgets in this window are taken; keys of other windows go
        // on unchanged.
        if (widget != nullptr && widget->window() == this) {
            // Key preview: the window's key handler sees every key of the window first, and
            // the key goes no further (the code box only shows what the handler writes).
            auto* key = static_cast<QKeyEvent*>(event);
            const int code = VirtualKeyFromQt(key->key(), key->modifiers());
            const int shift = ShiftState(key->modifiers());
            if (type == QEvent::KeyPress) {
                Form_KeyDown(code, shift);
            } else if (!key->isAutoRepeat()) {
                Form_KeyUp(code, shift);
            }
            // Returning true consumes the event, so the focused widget never gets the key.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void form1::MSComm1_OnComm(int eventCode, std::string_view input) {
    receiver_->HandleCommEvent(eventCode, input);
}

// The even numbers 2 to 8 are gauges in Frame1, and the odd numbers 3 to 7 belong to the window
// itself; 1 and any other number throw.
DialGauge* form1::Car(int number) const {
    switch (number) {
    case 2:
        return Frame1->Car2;
    case 3:
        return Car3;
    case 4:
        return Frame1->Car4;
    case 5:
        return Car5;
    case 6:
        return Frame1->Car6;
    case 7:
        return Car7;
    case 8:
        return Frame1->Car8;
    default:
        throw std::out_of_range("there is no gauge Car" + std::to_string(number));
    }
}

// TABLE_LOAD1 answers for the elements it holds, and TABLE_LOAD2 for all others.
QLabel* form1::RPM(int row, int element) const {
    return TABLE_LOAD1->holds(element) ? TABLE_LOAD1->RPM(row, element)
                                       : TABLE_LOAD2->RPM(row, element);
}

// The column headers are split between the two tables the same way.
QLabel* form1::COL0(int element) const {
    return TABLE_LOAD1->holds(element) ? TABLE_LOAD1->COL0(element) : TABLE_LOAD2->COL0(element);
}

} // namespace kv
