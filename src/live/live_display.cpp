// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/live_display.h"

#include "core/numeric.h"
#include "live/data_panel.h"
#include "live/gauge_panel.h"
#include "live/live_panel.h"
#include "live/show_reading.h"
#include "logging/quick_log.h"
#include "shell/step_places.h"
#include "ui/adapters/widget_look.h"
#include "ui/components/dial_gauge.h"
#include "ui/components/led_bar.h"
#include "ui/components/numeric_led_display.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/look.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace kv {

namespace {

// Drives the main window's live panel from the last decoded frame on every display tick. The
// constructor resolves each label and gauge once, using the names the reading functions give for a
// default LiveValues. It then registers the tick step and two key actions. UpdateLiveDisplay
// writes labels, right-edge gauges, AFR, faults, frame gauges and scale maxima in that order, then
// appends a quick-log record while recording is on. Most helpers compare with what is shown and
// skip the write when nothing changed.
constexpr const char* kCaptureTitle = "Capture (Shift to Clear)";

// The gauge called `name` among `gauges` or inside the gauge frame.
DialGauge* FindGauge(const LiveDisplayWidgets& widgets, const char* name) {
    const QString wanted = QString::fromLatin1(name);
    for (DialGauge* gauge : widgets.right) {
        if (gauge != nullptr && gauge->objectName() == wanted) {
            return gauge;
        }
    }
    // findChild searches all of the frame's descendants by object name, not only its direct
    // children.
    if (auto* gauge = widgets.frame.findChild<DialGauge*>(wanted)) {
        return gauge;
    }
    // FindGauge is only called from the constructor, so a missing gauge fails when the display is
    // installed, not on a tick.
    throw std::logic_error(std::string("the main window has no gauge ") + name);
}

void ShowAlarm(DialGauge& gauge, bool alarm) {
    const QColor& colour = alarm ? look::kRed : look::kBlue;
    if (gauge.backgroundColour() != colour) {
        gauge.setBackgroundColour(colour);
    }
}

void ShowLevel(LedBar& bar, int level) {
    if (bar.level() != level) {
        bar.setLevel(level);
    }
}

// The display compares numbers, so "14.70" does not replace "14.7"; a text that is not a number
// (which the display shows as dashes) is written once, when it first arrives.
bool AfrDisplayShows(const NumericLedDisplay& display, const std::string& afr) {
    if (display.hasNumber() && IsDecimalNumberText(afr)) {
        return display.value() == NumericValue(afr);
    }
    return display.text() == Latin1(afr);
}

} // namespace

LiveDisplay::LiveDisplay(MainWindowAccess& window, const LiveDisplayWidgets& widgets,
                         ConsoleState& state, LogBuffer& log)
    : widgets_(widgets), state_(state), flags_(window.Flags()), log_(log) {
    const DataPanel& panel = widgets_.data;
    // Default values are used only to get the names. ShowLiveLabels relies on LiveLabelTexts
    // keeping the same order, because it indexes liveLabels_ by position.
    for (const LiveLabelText& live : LiveLabelTexts(LiveValues{})) {
        liveLabels_.push_back(panel.Label(live.name));
    }
    const auto right = RightGaugeReadings(LiveValues{});
    for (std::size_t i = 0; i < right.size(); ++i) {
        rightGauges_[i] = FindGauge(widgets_, right[i].gauge);
    }
    const auto inFrame = FrameGaugeReadings(LiveValues{});
    for (std::size_t i = 0; i < inFrame.size(); ++i) {
        frameGauges_[i] = FindGauge(widgets_, inFrame[i].gauge);
    }
    // Each pair couples a capture label with the live label whose text it copies.
    for (const CapturePair& pair : CapturePairs()) {
        captures_.emplace_back(panel.Label(pair.capture), panel.Label(pair.live));
    }
    errors_ = panel.Label("Errors_Label");
    rpmGauge_ = FindGauge(widgets_, "Car5");
    loadGauge_ = FindGauge(widgets_, "Car7");
    window.Steps().atDisplayTick.Add(
        step_place::display_tick::LiveDisplay, "live display", StepFailure::StopsTheRun,
        [this] { UpdateLiveDisplay(); }, registered_);
    window.Menus().OnKey(
        KeyAction::SendSpaceAndCapture, [this] { CapturePanel(); }, registered_);
    window.Menus().OnKey(
        KeyAction::ClearCaptureAndHistory, [this] { ClearCapture(); }, registered_);
}

void LiveDisplay::UpdateLiveDisplay() {
    // While another window of the program is in front the panel stands still.
    if (!flags_.MainWindowActive) {
        return;
    }
    ShowLiveLabels();
    ShowRightGauges();
    ShowAfr();
    ShowFaults();
    ShowFrameGauges();
    SetScaleMaxima();
    // This comes last and sits behind the early return above, so quick-log records are only
    // appended while the main window is active.
    RecordQuickLog();
}

void LiveDisplay::ShowLiveLabels() {
    const std::vector<LiveLabelText> texts = LiveLabelTexts(state_.live);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        CaptionLabel& label = *liveLabels_[i];
        if (texts[i].writeEveryTime) {
            label.setText(Latin1(texts[i].text));
        } else {
            label.setCaption(texts[i].text);
        }
    }
}

void LiveDisplay::ShowRightGauges() {
    const auto readings = RightGaugeReadings(state_.live);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        // ShowAlarm changes the background only when the wanted colour differs from the current
        // one.
        ShowAlarm(*rightGauges_[i], readings[i].alarm);
        ShowReading(*rightGauges_[i], readings[i]);
    }
}

void LiveDisplay::ShowAfr() {
    const std::string& afr = state_.live.AfrText;
    // The numeric display is written only while the AFR gauge is shown, but the bar follows
    // AfrBarLevel on every tick.
    if (IsShown(&widgets_.afrGauge) && !AfrDisplayShows(widgets_.afrDisplay, afr)) {
        widgets_.afrDisplay.setText(Latin1(afr));
    }
    ShowLevel(widgets_.afrBar, AfrBarLevel(afr));
}

void LiveDisplay::ShowFaults() {
    errors_->setText(Latin1(FaultText(state_.live)));
}

void LiveDisplay::ShowFrameGauges() {
    // A matrix table or the map graph lies in the gauge frame's place: its gauges keep their
    // last values until it comes back.
    const GaugePanel& frame = widgets_.frame;
    if (!IsShown(&frame)) {
        return;
    }
    const auto readings = FrameGaugeReadings(state_.live);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        ShowReading(*frameGauges_[i], readings[i]);
    }
    // In TPS calibration mode the bar is forced to 0 on every tick, instead of following
    // TpsBarLevel.
    if (state_.live.TpsCalMode) {
        frame.LED_TPS->setLevel(0);
    } else {
        ShowLevel(*frame.LED_TPS, TpsBarLevel(state_.live));
    }
}

void LiveDisplay::SetScaleMaxima() {
    const int statusE = state_.live.StatusE;
    // The RPM and load maxima are reset from StatusE on every tick, so a change in that byte
    // rescales both gauges on the next tick.
    rpmGauge_->setMaximum(RpmGaugeMaximum(statusE));
    loadGauge_->setMaximum(LoadGaugeMaximum(statusE));
}

void LiveDisplay::RecordQuickLog() {
    if (!state_.QuickLogRecording) {
        return;
    }
    AppendQuickLogRecord(state_, log_);
    SetCaption(widgets_.data.RxData_Label, std::to_string(state_.QuickLogCount));
}

void LiveDisplay::CapturePanel() {
    widgets_.data.CAPTure_Label->setCaption(kCaptureTitle);
    for (const auto& [capture, live] : captures_) {
        // Only captures whose text differs from the live label are rewritten; afterwards each
        // capture holds the panel's current values.
        if (capture->text() != live->text()) {
            capture->setText(live->text());
        }
    }
}

void LiveDisplay::ClearCapture() {
    for (const auto& [capture, live] : captures_) {
        // Only the capture labels and the capture title are emptied; the live labels keep their
        // values.
        capture->setCaption("");
    }
    widgets_.data.CAPTure_Label->setCaption("");
}

std::unique_ptr<LiveDisplay> InstallLiveDisplay(MainWindowAccess& window,
                                                const LiveDisplayWidgets& widgets,
                                                ConsoleState& state, LogBuffer& log) {
    return std::make_unique<LiveDisplay>(window, widgets, state, log);
}

} // namespace kv
