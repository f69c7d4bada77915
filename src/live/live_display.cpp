#include "live/live_display.h"

#include "app/caption_label.h"
#include "app/form1.h"
#include "app/look.h"
#include "core/numeric.h"
#include "live/live_panel.h"
#include "logging/quick_log.h"
#include "ui/adapters/widget_look.h"
#include "ui/components/dial_gauge.h"
#include "ui/components/led_bar.h"
#include "ui/components/numeric_led_display.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace kv {

namespace {

constexpr const char* kCaptureTitle = "Capture (Shift to Clear)";

DialGauge* FindGauge(const form1& window, const char* name) {
    auto* gauge = window.findChild<DialGauge*>(QString::fromLatin1(name));
    if (gauge == nullptr) {
        throw std::logic_error(std::string("the main window has no gauge ") + name);
    }
    return gauge;
}

// A gauge is redrawn only when its needle moves; its caption is compared on its own.
void ShowReading(DialGauge& gauge, const GaugeReading& reading) {
    if (gauge.value() != reading.value) {
        gauge.setValue(reading.value);
        gauge.update();
    }
    // The caption may change while the number stays, as "2.38mS" becomes "2.38sT".
    const QString caption = Latin1(reading.caption);
    if (gauge.caption() != caption) {
        gauge.setCaption(caption);
    }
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

LiveDisplay::LiveDisplay(form1& window, ConsoleState& state, LogBuffer& log)
    : window_(window), state_(state), log_(log) {
    const DataPanel& panel = *window_.DataFRAME;
    for (const LiveLabelText& live : LiveLabelTexts(LiveValues{})) {
        liveLabels_.push_back(panel.Label(live.name));
    }
    const auto right = RightGaugeReadings(LiveValues{});
    for (std::size_t i = 0; i < right.size(); ++i) {
        rightGauges_[i] = FindGauge(window_, right[i].gauge);
    }
    const auto inFrame = FrameGaugeReadings(LiveValues{});
    for (std::size_t i = 0; i < inFrame.size(); ++i) {
        frameGauges_[i] = FindGauge(window_, inFrame[i].gauge);
    }
    for (const CapturePair& pair : CapturePairs()) {
        captures_.emplace_back(panel.Label(pair.capture), panel.Label(pair.live));
    }
    errors_ = panel.Label("Errors_Label");
}

void LiveDisplay::UpdateLiveDisplay() {
    // While another window of the program is in front the panel stands still.
    if (!state_.MainWindowActive) {
        return;
    }
    ShowLiveLabels();
    ShowRightGauges();
    ShowAfr();
    ShowFaults();
    ShowFrameGauges();
    SetScaleMaxima();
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
        ShowAlarm(*rightGauges_[i], readings[i].alarm);
        ShowReading(*rightGauges_[i], readings[i]);
    }
}

void LiveDisplay::ShowAfr() {
    const std::string& afr = state_.live.AfrText;
    const ProgramScreenPanel& screen = *window_.Frame2;
    if (IsShown(screen.AFRgauge) && !AfrDisplayShows(*screen.AFR_display, afr)) {
        screen.AFR_display->setText(Latin1(afr));
    }
    ShowLevel(*window_.AFRled, AfrBarLevel(afr));
}

void LiveDisplay::ShowFaults() {
    errors_->setText(Latin1(FaultText(state_.live)));
}

void LiveDisplay::ShowFrameGauges() {
    // A matrix table or the map graph lies in the gauge frame's place: its gauges keep their
    // last values until it comes back.
    const GaugePanel& frame = *window_.Frame1;
    if (!IsShown(&frame)) {
        return;
    }
    const auto readings = FrameGaugeReadings(state_.live);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        ShowReading(*frameGauges_[i], readings[i]);
    }
    if (state_.live.TpsCalMode) {
        frame.LED_TPS->setLevel(0);
    } else {
        ShowLevel(*frame.LED_TPS, TpsBarLevel(state_.live));
    }
}

void LiveDisplay::SetScaleMaxima() {
    const int statusE = state_.live.StatusE;
    window_.Car5->setMaximum(RpmGaugeMaximum(statusE));
    window_.Car7->setMaximum(LoadGaugeMaximum(statusE));
}

void LiveDisplay::RecordQuickLog() {
    if (!state_.QuickLogRecording) {
        return;
    }
    AppendQuickLogRecord(state_, log_);
    SetCaption(window_.DataFRAME->RxData_Label, std::to_string(state_.QuickLogCount));
}

void LiveDisplay::CapturePanel() {
    window_.DataFRAME->CAPTure_Label->setCaption(kCaptureTitle);
    for (const auto& [capture, live] : captures_) {
        if (capture->text() != live->text()) {
            capture->setText(live->text());
        }
    }
}

void LiveDisplay::ClearCapture() {
    for (const auto& [capture, live] : captures_) {
        capture->setCaption("");
    }
    window_.DataFRAME->CAPTure_Label->setCaption("");
}

void InstallLiveDisplay(form1& window, ConsoleState& state, LogBuffer& log) {
    auto display = std::make_shared<LiveDisplay>(window, state, log);
    Form1Hooks& hooks = window.Hooks();
    hooks.UpdateLiveDisplay = [display] { display->UpdateLiveDisplay(); };
    hooks.CapturePanel = [display] { display->CapturePanel(); };
    hooks.ClearCapture = [display] { display->ClearCapture(); };
}

} // namespace kv
