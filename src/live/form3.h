// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form3, the data gauges window: eight dial gauges, the numeric AFR display, a seven-channel
// strip chart, the status line and the optional ECU status panel. In live mode Timer1 polls
// the decoded values every 175 ms; in play mode it plays the shared log text one record per
// tick, with PLAY, PAUS&E / &RESUME and &STOP LOG. While the window is open the main window
// is hidden; closing it shows the main window again and discards the window.
//
// The handlers keep the names of the window's events (PLAY_Click, Timer1_Timer, ...) so tests
// drive them directly; what the instruments show is computed by the pure readings, status
// lines and log player beside this file.

#include "formats/log_buffer.h"
#include "link/console_state.h"
#include "live/gauge_window_readings.h"
#include "live/log_player.h"
#include "shell/main_window_access.h"
#include "ui/adapters/tick_timer.h"
#include "ui/components/dial_gauge.h"
#include "ui/components/led_bar.h"
#include "ui/components/numeric_led_display.h"
#include "ui/components/strip_chart.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/design_frame.h"

#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QPushButton;

namespace kv {

class ResizeKeeper;

class Form3 : public QWidget {
    Q_OBJECT

  public:
    // The client area at design size.
    static constexpr int kClientWidthTwips = 11700;
    static constexpr int kClientHeightTwips = 8400;
    static constexpr int kTimer1Ms = 175;
    static constexpr int kTimer2Ms = 300;

    Form3(MainWindowAccess& mainWindow, ConsoleState& state, const LogBuffer& log,
          TimerFactory& timers, QWidget* parent = nullptr);
    ~Form3() override;

    // Opening: shows the window, hides the main window, places the window and readies the
    // player for the log text as it stands now.
    void Form_Load();

    void Timer1_Timer();
    void Timer2_Timer();
    void PLAY_Click();
    void Pause_Click();
    void STOP_Log_Click();
    void Pause_Chart_Click();
    void Command2_Click(); // Show E.C.U. Status
    void Command1_Click(); // Exit

    TickTimer& Timer1() { return *timer1_; }
    TickTimer& Timer2() { return *timer2_; }
    const LogPlayer& Player() const { return player_; }
    // Car1 .. Car8; another number throws std::out_of_range.
    DialGauge* Car(int number) const;

    // --- controls, by their names ---
    std::array<DialGauge*, kWindowGaugeCount> gauges{}; // in the order of WindowGauges()
    DialGauge* Car1 = nullptr;
    DialGauge* Car2 = nullptr;
    DialGauge* Car3 = nullptr;
    DialGauge* Car4 = nullptr;
    DialGauge* Car5 = nullptr;
    DialGauge* Car6 = nullptr;
    DialGauge* Car7 = nullptr;
    DialGauge* Car8 = nullptr;
    NumericLedDisplay* AFR_DISplay = nullptr;
    StripChart* Strip1 = nullptr;
    DesignFrame* Frame1 = nullptr; // "Status"
    CaptionLabel* Status_Label = nullptr;
    DesignFrame* Frame2 = nullptr; // the player
    QPushButton* PLAY = nullptr;
    QPushButton* Pause = nullptr;
    QPushButton* STOP_Log = nullptr;
    CaptionLabel* Note = nullptr;
    CaptionLabel* PLAY_label = nullptr;
    QPushButton* Pause_Chart = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
    DesignFrame* ECUstatus = nullptr;
    LedBar* LEDafr = nullptr;
    // The value labels of the ECU status panel, in the order of EcuStatusLines and
    // ErrorCheckLines.
    std::array<CaptionLabel*, 7> statusLabels{};
    std::array<CaptionLabel*, 7> errorLabels{};
    ResizeKeeper* ReSize1 = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Building (form3_layout.cpp).
    void BuildGauges();
    void BuildReadouts();
    void BuildPlayer();
    void BuildButtons();
    void BuildStatusPanel();
    void BuildChart();
    void ConnectSignals();

    // Live mode (form3_live.cpp).
    void LiveUpdate();
    void ShowStatusPanel();

    // Play mode (form3_player.cpp).
    void PlayStep();
    void ShowPlayState();
    void ResetChart();

    // Both modes (form3.cpp).
    void SetInstrumentColours(const QColor& colour);
    void ShowReadings(const InstrumentReadings& readings);
    void AddChartPoints(const InstrumentReadings& readings);
    void ShowAfrLevel(int level);

    MainWindowAccess& mainWindow_;
    ConsoleState& state_;
    const LogBuffer& log_;
    std::unique_ptr<TickTimer> timer1_;
    std::unique_ptr<TickTimer> timer2_;
    LogPlayer player_;
    bool playRed_ = false; // the PLAY button's blink phase
    QPalette playPalette_; // the PLAY button's normal colours
};

} // namespace kv
