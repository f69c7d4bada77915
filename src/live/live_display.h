#pragma once
// The live display of the main window. After every complete frame of a compatible ECU the
// display tick runs UpdateLiveDisplay: the DATA panel's live row, the dial gauges, the TPS and
// AFR bars and the numeric AFR display show the new values, and a running quick log gets its
// record. Space copies the live row into the capture row (CapturePanel); Shift and Ctrl empty
// it (ClearCapture).
//
// Controls are written only when what they show changes, apart from the few the ECU's
// programmer also refreshes every frame, so the many controls do not redraw at frame rate.

#include "link/console_state.h"
#include "live/gauge_readings.h"
#include "logging/log_buffer.h"

#include <array>
#include <utility>
#include <vector>

namespace kv {

class CaptionLabel;
class DialGauge;
class form1;

class LiveDisplay {
  public:
    LiveDisplay(form1& window, ConsoleState& state, LogBuffer& log);

    void UpdateLiveDisplay();
    void CapturePanel();
    void ClearCapture();

  private:
    void ShowLiveLabels();
    void ShowRightGauges();
    void ShowAfr();
    void ShowFaults();
    void ShowFrameGauges();
    void SetScaleMaxima();
    void RecordQuickLog();

    form1& window_;
    ConsoleState& state_;
    LogBuffer& log_;

    // In the order of LiveLabelTexts, RightGaugeReadings, FrameGaugeReadings and CapturePairs.
    std::vector<CaptionLabel*> liveLabels_;
    std::array<DialGauge*, 3> rightGauges_{};
    std::array<DialGauge*, 4> frameGauges_{};
    std::vector<std::pair<CaptionLabel*, CaptionLabel*>> captures_; // capture, live
    CaptionLabel* errors_ = nullptr;
};

// Creates the window's live display and plugs it into the hooks UpdateLiveDisplay,
// CapturePanel and ClearCapture; the hooks keep it alive.
void InstallLiveDisplay(form1& window, ConsoleState& state, LogBuffer& log);

} // namespace kv
