// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Korvadyne Log Explorer": many logs at once, looked at rather than read. Sources (*.KVL logs,
// several at a time or a whole folder, the current log, stretches of recorded drives), each
// with its colour and a switch to show it; a scatter plot of any two fields coloured by a third
// or by source, with the main map's RPM sites and load labels as grid lines; a histogram of
// any field; the AFR analysis's filters and range conditions with what they drop; the
// stretches of records that pass, each opened in the logger window on its first record; the
// plot as PNG, SVG or PDF and the samples shown as CSV. Nothing here sends anything to the ECU.
// It opens beside the main window and leaves it shown.

#include "analysis/map_grid_source.h"
#include "explorer/explorer_filter.h"
#include "explorer/explorer_samples.h"
#include "explorer/explorer_stats.h"
#include "formats/log_buffer.h"
#include "link/console_state.h"
#include "ui/adapters/clock.h"
#include "ui/adapters/dialogs.h"

#include <QColor>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QCPColorScale;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;

namespace kv {

// A recorded drive's stretch as a source: its name and how to read it (the samples, with the
// log text the logger shows).
struct DriveSourceChoice {
    std::string name;
    std::function<ExplorerSource()> read;
};

// What the window works with; everything referred to must outlive it.
struct LogExplorerContext {
    const ConsoleState& state;                 // StatusE, for the grids before a table load
    const LogBuffer& log;                      // "Current log"
    std::shared_ptr<const MapGridSource> grid; // the grids' headers: the map's grid lines
    Dialogs& dialogs;
    Clock& clock;
    std::string fileFolder; // where the file dialogs start
    // The *.KVL files (UTF-8 paths) chosen to open, several at a time; empty when cancelled.
    std::function<std::vector<std::string>(const std::string& folder)> chooseLogFiles;
    // A folder chosen to open every *.KVL file of; empty when cancelled.
    std::function<std::string(const std::string& folder)> chooseFolder;
    // Opens a log text in the logger window with the chart's cursor on sample `record` (1 up).
    std::function<void(const std::string& text, int record)> openInLogger;
    // The stretches of recorded drives there are to choose from, newest first; may be empty.
    std::function<std::vector<DriveSourceChoice>()> driveSources;
    QWidget* mainWindow = nullptr; // to open beside; may be null
};

inline constexpr const char* kLogExplorerCaption = "Korvadyne Log Explorer";

enum class ExplorerView { Scatter, Histogram };

class LogExplorerWindow : public QWidget {
    Q_OBJECT

  public:
    explicit LogExplorerWindow(LogExplorerContext context, QWidget* parent = nullptr);
    ~LogExplorerWindow() override;

    // Shows the window (beside the main window the first time) and brings it to the front.
    void Show();
    QSize sizeHint() const override;

    // --- sources ---
    // Adds the logs of the files; a file that cannot be read is named in the message line.
    void AddLogFiles(const std::vector<std::string>& paths);
    // Adds every *.KVL log of the folder, in the order of their names.
    void AddFolder(const std::string& folder);
    void AddCurrentLog();
    // Asks which recorded drive's stretch to add, when there are any.
    void AddDriveSource();
    // Adds the recorded drive `choice` of the context's list.
    void AddDriveSource(std::size_t choice);
    void AddSource(ExplorerSource source);
    // Several at once, filtered and drawn once.
    void AddSources(std::vector<ExplorerSource> sources);
    void RemoveSelectedSource();
    void SetSourceShown(std::size_t source, bool shown);
    std::size_t SourceCount() const { return sources_.size(); }
    const ExplorerSource& Source(std::size_t i) const { return sources_[i].data; }

    // --- what is shown ---
    void SetView(ExplorerView view);
    void SetAxes(SampleField x, SampleField y);
    // Colour by a field, or by source when `field` is nothing.
    void SetColourField(std::optional<SampleField> field);
    void SetHistogramField(SampleField field, int bins);
    void SetFilter(const ExplorerFilter& filter);
    const ExplorerFilter& Filter() const { return filter_; }
    const FilterCounts& Counts() const { return counts_; }
    // The samples shown now (every shown source, filtered).
    std::uint64_t ShownSamples() const { return shownSamples_; }
    const Histogram& HistogramShown() const { return histogram_; }
    // The points on the scatter now, across its graphs.
    std::size_t ScatterPoints() const;
    void ResetZoom();

    // --- find ---
    void Find();
    const std::vector<Stretch>& Stretches() const { return stretches_; }
    void OpenStretch(std::size_t index);
    // The logger records and cannot show a stretch now.
    void ShowLoggerBusy();

    // --- exports ---
    // The caption line of the plot's pictures: fields, sources, filters, date.
    std::string Caption() const;
    void ExportPicture();
    void ExportCsv();
    // The samples shown as CSV text.
    std::string CsvText() const;
    // Writes the plot with its caption line: the format by the suffix (png, svg, pdf).
    bool SavePlot(const std::string& path);

    // What the pointer is over on the scatter (source, record, values), or "".
    std::string HoverText() const;
    // The hover text for the point nearest to a place of the plot (pixels), within a few.
    std::string PointTextAt(QPointF pixel) const;

    // --- controls ---
    QTabWidget* Tabs = nullptr;
    QListWidget* SourceList = nullptr;
    QPushButton* OpenLogsButton = nullptr;
    QPushButton* OpenFolderButton = nullptr;
    QPushButton* CurrentLogButton = nullptr;
    QPushButton* DriveButton = nullptr;
    QPushButton* RemoveButton = nullptr;
    QRadioButton* ScatterButton = nullptr;
    QRadioButton* HistogramButton = nullptr;
    QComboBox* XBox = nullptr;
    QComboBox* YBox = nullptr;
    QComboBox* ColourBox = nullptr; // the fields, then "Source"
    QCheckBox* MapGridBox = nullptr;
    QComboBox* HistogramBox = nullptr;
    QSpinBox* BinsBox = nullptr;
    QPushButton* ResetButton = nullptr;
    QPushButton* ExportPictureButton = nullptr;
    QPushButton* ExportCsvButton = nullptr;
    QCustomPlot* Plot = nullptr;
    QLabel* StatsLabel = nullptr;
    QLabel* HoverLabel = nullptr;
    QLabel* MessageLabel = nullptr;
    // Filters.
    QCheckBox* AfrFiltersBox = nullptr;
    std::array<QCheckBox*, kAfrFilterCount> FilterBoxes{};
    QComboBox* ConditionFieldBox = nullptr;
    QComboBox* ConditionComparisonBox = nullptr;
    QDoubleSpinBox* ConditionValueBox = nullptr;
    QPushButton* AddConditionButton = nullptr;
    QPushButton* RemoveConditionButton = nullptr;
    QListWidget* ConditionList = nullptr;
    QLabel* ShownLabel = nullptr;
    // Find.
    QPushButton* FindButton = nullptr;
    QTableWidget* StretchTable = nullptr;
    QPushButton* OpenStretchButton = nullptr;
    QLabel* FindLabel = nullptr;

  private:
    struct Shown {
        ExplorerSource data;
        QColor colour;
        bool shown = true;
        std::vector<std::uint8_t> kept;  // 1 for each sample the filter passes
        std::vector<std::uint8_t> cells; // each sample's map cell on axes_ (SampleCells)
    };
    // A point of the scatter, for the hover.
    struct PlotPoint {
        float x = 0;
        float y = 0;
        std::uint32_t source = 0;
        std::uint32_t sample = 0;
    };

    // Building (explorer_window_layout.cpp).
    void BuildControls();
    QWidget* BuildSourcesTab();
    QWidget* BuildFiltersTab();
    QWidget* BuildFindTab();
    QWidget* BuildPlotArea();
    void PlaceBesideMainWindow();

    // Showing (explorer_window.cpp).
    // True when the grids' axes changed since they were read last.
    bool ReadAxes();
    void Refilter();
    void RefreshSourceList();
    void RefreshFilterControls();
    void FilterControlsChanged();
    void AddCondition();
    void RemoveCondition();
    void ShowMessage(const std::string& message);

    // Drawing (explorer_window_plot.cpp).
    void Redraw();
    void DrawScatter();
    void DrawHistogram();
    void DrawMapGrid();
    void SortByX();
    void MouseMoved(QPointF pixel);
    std::string AskSaveFile(const char* title, const char* filter, const char* suffix);

    LogExplorerContext context_;
    std::vector<Shown> sources_;
    ExplorerFilter filter_;
    FilterCounts counts_;
    AnalysisAxes axes_;
    std::uint64_t shownSamples_ = 0;
    ExplorerView view_ = ExplorerView::Scatter;
    SampleField x_ = SampleField::Rpm;
    SampleField y_ = SampleField::Afr;
    std::optional<SampleField> colour_ = SampleField::Load;
    SampleField histogramField_ = SampleField::Timing;
    int bins_ = 30;
    Histogram histogram_;
    std::vector<Stretch> stretches_;
    // Every sample of the shown sources with an X value, in the order of X.
    std::vector<PlotPoint> orderByX_;
    bool orderValid_ = false;
    std::vector<PlotPoint> points_;      // the points drawn, for the hover
    std::vector<std::uint32_t> groupOf_; // the graph of each of points_
    QCPColorScale* colourScale_ = nullptr;
    std::string hover_;
    std::string fileFolder_;
    bool placed_ = false;
    bool refreshing_ = false;
};

} // namespace kv
