// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The live display of the main window. After every complete frame of a compatible ECU the
// display tick runs UpdateLiveDisplay: the DATA panel's live row, the dial gauges, the TPS and
// AFR bars and the numeric AFR display show the new values, and a running quick log gets its
// record. Space copies the live row into the capture row (CapturePanel); Shift and Ctrl empty
// it (ClearCapture).
//
// Controls are written only when what they show changes, apart from the few the ECU's
// programmer also refreshes every frame, so the many controls do not redraw at frame rate.

#include "formats/log_buffer.h"
#include "link/console_state.h"
#include "live/gauge_readings.h"
#include "shell/main_window_access.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace kv {

class CaptionLabel;
class DataPanel;
class DialGauge;
class GaugePanel;
class LedBar;
class NumericLedDisplay;

// The main window's widgets the live display drives.
struct LiveDisplayWidgets {
    DataPanel& data;                 // DataFRAME
    GaugePanel& frame;               // Frame1, the gauge frame of the centre area
    std::array<DialGauge*, 3> right; // the large gauges of the right area (Car3, Car5, Car7)
    QWidget& afrGauge;               // AFRgauge, the box of the numeric AFR display
    NumericLedDisplay& afrDisplay;   // AFR_display
    LedBar& afrBar;                  // AFRled
};

// The display tick's live-display step, Space's capture and Shift's and Ctrl's clearing while
// it lives.
class LiveDisplay {
  public:
    LiveDisplay(MainWindowAccess& window, const LiveDisplayWidgets& widgets, ConsoleState& state,
                LogBuffer& log);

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

    LiveDisplayWidgets widgets_;
    ConsoleState& state_;
    const WindowFlags& flags_;
    LogBuffer& log_;

    // In the order of LiveLabelTexts, RightGaugeReadings, FrameGaugeReadings and CapturePairs.
    std::vector<CaptionLabel*> liveLabels_;
    std::array<DialGauge*, 3> rightGauges_{};
    std::array<DialGauge*, 4> frameGauges_{};
    std::vector<std::pair<CaptionLabel*, CaptionLabel*>> captures_; // capture, live
    CaptionLabel* errors_ = nullptr;
    DialGauge* rpmGauge_ = nullptr;  // its scale follows the ECU's RPM range
    DialGauge* loadGauge_ = nullptr; // its scale follows the ECU's load range
    Registrations registered_;
};

[[nodiscard]] std::unique_ptr<LiveDisplay> InstallLiveDisplay(MainWindowAccess& window,
                                                              const LiveDisplayWidgets& widgets,
                                                              ConsoleState& state, LogBuffer& log);

} // namespace kv
