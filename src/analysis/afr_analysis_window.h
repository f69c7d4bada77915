// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Korvadyne AFR Analysis": what the engine actually ran in every cell of the main map and how
// much fuel each cell needs, live from the ECU's frames or from a log. A heat map laid out like
// the two grids, view switches, live start, pause and clear, logs, filters with their counts,
// the confidence threshold, the target table edited in place, the suggested map and the
// exports. Nothing here sends anything to the ECU, and it has no key commands. It opens beside
// the main window and leaves it shown; the heat map shares the window's size with the
// controls under it, which scroll where the window is small.

#include "analysis/afr_analysis.h"
#include "analysis/afr_cell_view.h"
#include "analysis/map_grid_source.h"
#include "formats/log_buffer.h"
#include "link/console_state.h"
#include "ui/adapters/clock.h"
#include "ui/adapters/dialogs.h"
#include "ui/adapters/sound.h"

#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QScrollArea;
class QSplitter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace kv {

class AfrHeatMap;

// What the window works with; everything referred to must outlive it.
struct AfrAnalysisContext {
    const ConsoleState& state;                 // LiveValues of the last complete frame
    const LogBuffer& log;                      // "Use the current log"
    std::shared_ptr<const MapGridSource> grid; // headers and map of the main window's grids
    Dialogs& dialogs;
    Sound& sound;
    Clock& clock;
    // Where the file dialogs start until one of them was used.
    std::string fileFolder;
    // Shows the suggested map text (its header line and the map in the dump layout).
    std::function<void(const std::string& mapText)> showSuggestedMap;
    // The main window, to open beside; may be null.
    QWidget* mainWindow = nullptr;
};

inline constexpr const char* kAfrAnalysisCaption = "Korvadyne AFR Analysis";

// A file name shortened in its middle to at most `length` characters, so a long one cannot
// widen the window.
std::string ShortFileName(const std::string& name, std::size_t length);

class AfrAnalysisWindow : public QWidget {
    Q_OBJECT

  public:
    // Frames between two showings of what the frames changed (about four a second at link
    // rate): drawing a cell for every frame would cost more than collecting it, for nothing
    // the eye can follow.
    static constexpr int kShowFrames = 6;
    // Frames between two looks at the grids' headers and map (about a second at link rate): a
    // table load changes them, and nothing tells the window when.
    static constexpr int kGridCheckFrames = 24;

    explicit AfrAnalysisWindow(AfrAnalysisContext context, QWidget* parent = nullptr);
    ~AfrAnalysisWindow() override;

    // Shows the window (beside the main window the first time) with everything brought up to
    // date, and brings it to the front.
    void Show();
    // After each complete frame: adds the frame's sample while live collection runs. Every
    // kShowFrames frames, and at once by ShowCollected, the cells the samples went into since
    // are repainted (those alone), with the counts of the filters that dropped samples and the
    // live cell's frame.
    void OnFrameComplete();
    void ShowCollected();
    // Shows the analysis of samples made from `frames` recorded frames (AfrAnalysis::UseSamples)
    // in place of the live one or a log.
    void UseSamples(std::vector<AfrSample> samples, std::size_t frames, std::string name);

    // About the heat map's preferred size with the controls under it.
    QSize sizeHint() const override;

    AfrAnalysis& Analysis() { return analysis_; }
    AfrView View() const { return view_; }
    // The caption line of the heat map, its picture and the clipboard text.
    std::string Caption() const;
    // The suggested map text as "Suggested map" shows it, or nothing while the grids hold no
    // map from the ECU.
    std::optional<std::string> SuggestedMapText();

    // --- controls ---
    QTabWidget* Tabs = nullptr;
    AfrHeatMap* HeatMap = nullptr;
    QTableWidget* TargetGrid = nullptr;
    QPushButton* StartButton = nullptr;
    QPushButton* PauseButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* OpenLogButton = nullptr;
    QPushButton* CurrentLogButton = nullptr;
    QLabel* SourceLabel = nullptr;
    // What went wrong with the last file or target typed in: which file or cell, and why.
    QLabel* MessageLabel = nullptr;
    QSplitter* Splitter = nullptr;
    QScrollArea* ControlsArea = nullptr;
    std::array<QRadioButton*, 4> ViewButtons{}; // measured, deviation, change %, count
    std::array<QCheckBox*, kAfrFilterCount> FilterBoxes{};
    QSpinBox* ThresholdBox = nullptr;
    QDoubleSpinBox* DeadBandBox = nullptr;
    // Filter limits.
    QSpinBox* OverrunTpsBox = nullptr;
    QSpinBox* OverrunRpmBox = nullptr;
    QSpinBox* LimiterMarginBox = nullptr;
    QDoubleSpinBox* AfrLowBox = nullptr;
    QDoubleSpinBox* AfrHighBox = nullptr;
    QSpinBox* MinWaterBox = nullptr;
    QSpinBox* SettleBox = nullptr;
    QPushButton* OpenTargetsButton = nullptr;
    QPushButton* SaveTargetsButton = nullptr;
    QPushButton* SuggestedMapButton = nullptr;
    QPushButton* ExportCsvButton = nullptr;
    QPushButton* SavePngButton = nullptr;
    QPushButton* CopyButton = nullptr;

  private:
    // Building (afr_analysis_window_layout.cpp).
    void BuildControls();
    QWidget* BuildSamplesBox();
    QWidget* BuildViewBox();
    QWidget* BuildFiltersBox();
    QWidget* BuildFilterLimitsBox();
    QWidget* BuildResultsBox();
    QWidget* BuildTargetsTab();
    void PlaceBesideMainWindow();

    // Showing (afr_analysis_window.cpp).
    void CheckGrid();
    void RefreshAll();
    void RefreshCell(CellPosition cell);
    void RefreshFilterCount(AfrFilter filter);
    void RefreshFilterCounts();
    void RefreshSource();
    void RefreshTargets();
    void RefreshCaption();
    void SetView(AfrView view);
    void SetFilter(AfrFilter filter, bool on);
    void SetFilterLimits();
    void SetThreshold(int threshold);
    void SetDeadBand(double percent);
    void ShowMessage(const std::string& message);
    void TargetEdited(QTableWidgetItem* item);

    // Commands (afr_analysis_window_files.cpp).
    void StartLive();
    void StartLiveWhenLinked();
    void PauseLive();
    void ClearSamples();
    void OpenLog();
    void UseCurrentLog();
    void OpenTargets();
    void SaveTargets();
    void ShowSuggestedMap();
    void ExportCsv();
    void SavePng();
    void CopyToClipboard();
    // The file the user chose, or an empty path when cancelled; remembers its folder.
    std::string AskFile(bool save, const char* title, const char* filter, const char* suffix,
                        const char* kind);

    AfrAnalysisContext context_;
    AfrAnalysis analysis_;
    AfrView view_ = AfrView::Measured;
    int framesSinceGridCheck_ = 0;
    int framesSinceShown_ = 0;
    CellArray<bool> changedCells_{};
    std::vector<CellPosition> changed_; // the cells marked in changedCells_, in order
    std::array<bool, kAfrFilterCount> changedCounts_{};
    bool placed_ = false;
    bool fillingTargets_ = false;
    bool pausedByUser_ = false;
};

} // namespace kv
