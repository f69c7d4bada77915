// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form4, "Korvadyne LOGGER": records the live values into its log text (one record per 175 ms),
// saves, opens, clears, prints and annotates *.KVL logs, charts them on Strip1 with a cursor
// and pages of 50 samples, and gives their statistics. The text box LogText keeps the log as
// bytes, so a save writes exactly what was recorded, loaded or typed.
//
// The window lives while it is open; the state that outlives it (recording, closed log,
// record count) is the LoggerState handed in.

#include "formats/log_buffer.h"
#include "link/console_state.h"
#include "logging/log_chart.h"
#include "logging/log_statistics.h"
#include "logging/logger_state.h"

#include <QWidget>
#include <array>
#include <memory>
#include <string>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class ByteTextBox;
class ClickableLabel;
class Clock;
class LogChartSource;
class Dialogs;
class MainWindowAccess;
class Printer;
class Sound;
class StripChart;
class TickTimer;
class TimerFactory;
struct FileDialogRequest;

// What the logger window works with; everything outlives the window.
struct Form4Context {
    ConsoleState& state;
    LogBuffer& log;
    LoggerState& logger;
    MainWindowAccess& main;
    Dialogs& dialogs;
    Sound& sound;
    Clock& clock;
    TimerFactory& timers;
    Printer& printer;
    std::string programFolder; // where the file dialogs start
};

class Form4 : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kChartViewTextHeight = 49; // LogText in chart view
    static constexpr int kTextViewBottomGap = 43;   // LogText in text view ends this far up
    static constexpr int kDesignWidth = 1000;
    static constexpr int kDesignHeight = 680;

    explicit Form4(const Form4Context& context, QWidget* parent = nullptr);
    ~Form4() override;

    // Opening: shows the window, hides the main window, applies the channel boxes, fills
    // Header, and shows LogBuffer when it holds a log.
    void Form_Load();

    // --- commands (Part of the window's buttons) ---
    void ONoff_Click();
    void save_Click();
    void open_Click();
    void clear_Click();
    void print_Click();
    void Note_Click();
    void Quick_Click();
    void Command1_Click();
    void Quit_Click();
    void Timer1_Timer();
    void Timer2_Timer();

    // --- chart (form4_chart.cpp) ---
    void WRITEchart_Click() { RedrawLogChart(); }
    void Command3_Click();
    void Command5_Click();
    void Command6_Click();
    void CheckBACK_Click();
    void CheckLINE_Click();
    void LINE_Label_Click();
    void ApplyChannelBox(int channel);
    void PlotLiveSample();
    void RedrawLogChart();
    void ClearLogChart();
    void PauseLogChart();
    void ResumeLogChart();
    void SetChartSpan(int samples);
    void ClearChartCaptions();
    void Stamp_Chart(std::string_view status, std::string_view errors);
    void ShowCursorValues();
    void SelectCursorRecord();
    // Puts the chart's cursor on sample `sample` (1 up, limited to the samples there are), on
    // the page that shows it, with its values read out and its record selected.
    void PutCursorOn(int sample);
    void PageBack();
    void PageForward();

    // --- statistics (form4_statistics.cpp) ---
    void LogAVG_Click() { ShowStatistic(LogStatistic::Average); }
    void LogMax_Click() { ShowStatistic(LogStatistic::Maximum); }
    void LogMIN_Click() { ShowStatistic(LogStatistic::Minimum); }
    void Insert_Click();

    // True while LogText covers the chart.
    bool TextView() const;

    // Controls, by their names.
    QPushButton* ONoff = nullptr;
    QPushButton* save = nullptr;
    QPushButton* open = nullptr;
    QPushButton* clear = nullptr;
    QPushButton* print = nullptr;
    QPushButton* Note = nullptr;
    QPushButton* Quick = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Quit = nullptr;
    QPushButton* WRITEchart = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* LogAVG = nullptr;
    QPushButton* LogMax = nullptr;
    QPushButton* LogMIN = nullptr;
    QPushButton* Insert = nullptr;
    QLineEdit* Header = nullptr;
    ByteTextBox* LogText = nullptr;
    StripChart* Strip1 = nullptr;
    std::array<QCheckBox*, kLogChannelCount> ChannelBoxes{}; // CheckRPM .. CheckAFR by channel
    QCheckBox* CheckAUX1 = nullptr;
    QCheckBox* CheckAUX2 = nullptr;
    QCheckBox* CheckBACK = nullptr;
    QCheckBox* CheckLINE = nullptr;
    ClickableLabel* LINE_Label = nullptr;
    QLabel* Label1 = nullptr;
    std::unique_ptr<TickTimer> Timer1;
    std::unique_ptr<TickTimer> Timer2;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateControls();
    void ConnectControls();
    void LayoutControls();
    void StopRecording();
    void StartRecording();
    void SetCaption(const std::string& caption);
    void SaveLogFile();
    void ShowStatistic(LogStatistic statistic);
    LogStatistics ChartStatistics() const;
    // The window's keys; true when the key is used up (the chart's keys in chart view).
    bool FormKeyDown(const QKeyEvent& event);
    bool FormKeyUp(const QKeyEvent& event);
    // The chart's keys; true when the key was one of them.
    bool ChartKeyDown(int key);
    bool ChartKeyUp(int key);
    LogChartView ChartView() const;
    void SetChartView(const LogChartView& view);
    void KeepCursorOnSamples();
    void RefreshCursorValues();
    void CaretToStart();

    Form4Context context_;
    int textViewHeight_ = kChartViewTextHeight;
    // The log the chart was last redrawn from, kept for the next redraw of the same text.
    std::shared_ptr<const LogChartSource> chartLog_;
};

// The Save Log dialog's filters: the log file, and the records as CSV for spreadsheets.
inline constexpr const char* kSaveLogFilter = "LOG files (*.KVL)";
inline constexpr const char* kSaveCsvFilter = "CSV files (*.csv)";
// Open Log and Save Log (also to CSV) share one remembered folder, the logs' one.
inline constexpr const char* kLogFileKind = "logs";

// The Save Log dialog's request: "LOG files (*.KVL)" and "CSV files (*.csv)", starting in
// `programFolder`.
FileDialogRequest SaveLogRequest(const std::string& programFolder);

} // namespace kv
