// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Korvadyne Recorded Drives": the drives the drive recorder kept, listed with their start,
// length, frames, peak speed, load and AFR ranges and the faults seen; for the one selected a
// small chart of RPM, load and AFR on which a stretch is chosen with the mouse; the stretch
// into the logger, into the AFR analysis (with every frame's status bytes), saved as a log, as
// CSV or as a link recording the simulator replays; a drive deleted; the recorder's settings.
// It sends nothing to the ECU and opens beside the main window.
//
// The list is read without holding the window up: each file not summarised yet is read on a
// pass of the event loop of its own, and its summary kept while the file stays the same.

#include "analysis/afr_sample.h"
#include "drives/drive_chart_data.h"
#include "drives/drive_summary.h"
#include "ui/adapters/dialogs.h"
#include "ui/adapters/drive_recording_files.h"
#include "ui/adapters/sound.h"

#include <QWidget>
#include <deque>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace kv {

class DriveChart;

inline constexpr const char* kRecordedDrivesCaption = "Korvadyne Recorded Drives";

// What the window works with; everything referred to must outlive it.
struct RecordedDrivesContext {
    DriveSettings settings;             // the drive recorder's, in force in this run
    std::filesystem::path settingsFile; // where the settings dialog writes them
    Dialogs& dialogs;
    Sound& sound;
    // Whether the logger records now (its log is not replaced then).
    std::function<bool()> loggerRecording = {};
    // Opens the logger window showing a log text.
    std::function<void(std::string logText)> openInLogger = {};
    // Shows the AFR analysis of samples made from `frames` recorded frames.
    std::function<void(std::vector<AfrSample> samples, std::size_t frames, std::string name)>
        analyseAfr = {};
    // Hands a stretch to the log explorer: its frames and the stretch as a log with a record
    // for every frame (the explorer's record n is frame n of the stretch).
    using Explore = std::function<void(std::span<const DriveFrame> frames, std::string name,
                                       std::string everyFrameLog)>;
    Explore explore = {};
    // The simulator program and the link it is told to make, for the replay's command line.
    std::string simulator = "korvadyne-ecu-sim";
    std::string replayLink = "/tmp/korvadyne-replay";
    // When this run of the console started (seconds since the epoch): the newest recording
    // written since is the one being recorded now.
    std::int64_t runStartedAt = 0;
    // Where the file dialogs start until one of them was used.
    std::string fileFolder = {};
    // The main window, to open beside; may be null.
    QWidget* mainWindow = nullptr;
};

class RecordedDrivesWindow : public QWidget {
    Q_OBJECT

  public:
    explicit RecordedDrivesWindow(RecordedDrivesContext context, QWidget* parent = nullptr);
    ~RecordedDrivesWindow() override;

    // Shows the window (beside the main window the first time) with the list read again.
    void Show();
    // Reads the folder again: the files summarised before keep their summaries.
    void RefreshList();
    // Summarises every file still waiting at once (the window does one per event-loop pass).
    void FinishSummaries();
    // Selects the drive of a row (0 the newest) and reads it for the chart.
    void SelectRow(int row);
    // Chooses a stretch of the selected drive (recording times, ms).
    void ChooseStretch(DriveStretchTimes stretch);

    // Writes the drive recorder's settings file (what the settings dialog's OK does).
    void SaveSettings(const DriveSettings& settings);

    // The selected drive's frames and the stretch chosen.
    const DriveFrames& Frames() const { return frames_; }
    DriveStretchTimes Stretch() const { return stretch_; }
    const std::string& SelectedName() const { return selectedName_; }
    // Summaries made by reading a file (not taken from what was kept).
    int SummariesRead() const { return summariesRead_; }

    QSize sizeHint() const override;

    // --- controls ---
    QTableWidget* DrivesTable = nullptr;
    DriveChart* Chart = nullptr;
    QLabel* StretchLabel = nullptr;
    QCheckBox* EveryFrameBox = nullptr;
    QPushButton* OpenInLoggerButton = nullptr;
    QPushButton* AnalyseAfrButton = nullptr;
    QPushButton* ExploreButton = nullptr;
    QPushButton* SaveLogButton = nullptr;
    QPushButton* SaveCsvButton = nullptr;
    QPushButton* ReplayButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* RefreshButton = nullptr;
    QPushButton* SettingsButton = nullptr;
    QLabel* FolderLabel = nullptr;
    QLabel* MessageLabel = nullptr;

  private:
    void BuildControls();
    void PlaceBesideMainWindow();
    void FillRow(int row, const DriveFileInfo& file, const DriveSummary* summary);
    void SummariseNext();
    void RowSelected();
    void RefreshStretch();
    void ShowMessage(const std::string& text);
    std::filesystem::path Folder() const { return context_.settings.folder; }
    bool BeingRecorded(const DriveFileInfo& file) const;
    std::string AskSave(const char* title, const char* filter, const char* suffix,
                        const char* kind);
    // The local time of a moment of the selected drive.
    DateTime DriveTime(std::int64_t ms) const;
    DateTime DriveUtcTime(std::int64_t ms) const;
    std::string StretchName() const;
    std::string StretchLogText() const;

    // The buttons.
    void OpenInLogger();
    void AnalyseAfr();
    void Explore();
    void SaveLog();
    void SaveCsv();
    void Replay();
    void DeleteDrive();
    void EditSettings();

    RecordedDrivesContext context_;
    DriveSummaryCache cache_;
    std::vector<DriveFileInfo> files_; // newest first, as the rows
    std::deque<std::string> waiting_;  // names still to summarise
    QTimer* summariseTimer_ = nullptr;
    int summariesRead_ = 0;
    std::string selectedName_;
    DriveRecordingRead recording_;
    DriveFrames frames_;
    DriveStretchTimes stretch_;
    bool placed_ = false;
};

} // namespace kv
