#include "analysis/afr_analysis_window.h"

#include "analysis/afr_heat_map.h"
#include "analysis/afr_suggestions.h"
#include "core/picture_format.h"
#include "tables/matrix_grid_update.h"
#include "ui/adapters/widget_look.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

namespace kv {

namespace {

AnalysisAxes AxesOfGrid(const AfrAnalysisContext& context) {
    return AxesFromHeaders(RowHeaders(*context.grid), ColumnHeaders(*context.grid),
                           context.state.live.StatusE);
}

std::string WithCount(std::string caption, std::uint64_t count) {
    caption += " (";
    caption += std::to_string(count);
    caption += ')';
    return caption;
}

} // namespace

AfrAnalysisWindow::AfrAnalysisWindow(AfrAnalysisContext context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(std::move(context)), analysis_(AxesOfGrid(context_)) {
    setObjectName(QStringLiteral("AfrAnalysis"));
    setWindowTitle(QString::fromLatin1(kAfrAnalysisCaption));
    BuildControls();
    HeatMap->SetTooltips([this](CellPosition cell) {
        return CellTooltip(analysis_.Cell(cell), analysis_.Target(cell), analysis_.Threshold());
    });
    const AnalysisAxes& axes = analysis_.Axes();
    HeatMap->SetHeaders(axes.rowLabels, axes.columnLabels);
    RefreshTargets();
    RefreshAll();
    RefreshSource();
    CheckGrid();
}

AfrAnalysisWindow::~AfrAnalysisWindow() = default;

void AfrAnalysisWindow::Show() {
    CheckGrid();
    RefreshAll();
    RefreshSource();
    HeatMap->SetLiveCell(LiveCell(context_.state.live));
    if (!placed_) {
        PlaceBesideMainWindow();
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

void AfrAnalysisWindow::OnFrameComplete() {
    const AfrCollector::Added added = analysis_.OnFrame(context_.state.live);
    if (added.cell && !At(changedCells_, *added.cell)) {
        At(changedCells_, *added.cell) = true;
        changed_.push_back(*added.cell);
    }
    if (added.droppedBy) {
        changedCounts_[static_cast<std::size_t>(*added.droppedBy)] = true;
    }
    if (isHidden()) {
        return; // Show brings every cell and count up to date
    }
    if (++framesSinceShown_ >= kShowFrames) {
        ShowCollected();
    }
    if (++framesSinceGridCheck_ >= kGridCheckFrames) {
        CheckGrid();
    }
}

void AfrAnalysisWindow::ShowCollected() {
    framesSinceShown_ = 0;
    for (const CellPosition cell : changed_) {
        At(changedCells_, cell) = false;
        RefreshCell(cell);
    }
    changed_.clear();
    for (const AfrFilter filter : kAfrFilters) {
        bool& changed = changedCounts_[static_cast<std::size_t>(filter)];
        if (changed) {
            changed = false;
            RefreshFilterCount(filter);
        }
    }
    HeatMap->SetLiveCell(LiveCell(context_.state.live));
}

void AfrAnalysisWindow::CheckGrid() {
    framesSinceGridCheck_ = 0;
    if (analysis_.SetAxes(AxesOfGrid(context_))) {
        const AnalysisAxes& axes = analysis_.Axes();
        HeatMap->SetHeaders(axes.rowLabels, axes.columnLabels);
        RefreshTargets();
        RefreshAll();
        RefreshSource();
    }
    const bool holdsMap = GridMapOfTexts(CellTexts(*context_.grid)).has_value();
    if (SuggestedMapButton->isEnabled() != holdsMap) {
        SuggestedMapButton->setEnabled(holdsMap);
    }
}

void AfrAnalysisWindow::RefreshAll() {
    ForEachCell([this](CellPosition cell) { RefreshCell(cell); });
    RefreshFilterCounts();
    for (const CellPosition cell : changed_) {
        At(changedCells_, cell) = false;
    }
    changed_.clear();
    changedCounts_ = {};
}

void AfrAnalysisWindow::RefreshCell(CellPosition cell) {
    HeatMap->SetCell(cell, ViewOfCell(analysis_.Cell(cell), analysis_.Target(cell),
                                      analysis_.Threshold(), view_));
}

void AfrAnalysisWindow::RefreshFilterCount(AfrFilter filter) {
    QCheckBox* box = FilterBoxes.at(static_cast<std::size_t>(filter));
    const QString caption =
        Latin1(WithCount(AfrFilterCaption(filter, analysis_.Collector().Filters()),
                         analysis_.Collector().Dropped(filter)));
    if (box->text() != caption) {
        box->setText(caption);
    }
}

void AfrAnalysisWindow::RefreshFilterCounts() {
    for (const AfrFilter filter : kAfrFilters) {
        RefreshFilterCount(filter);
    }
}

void AfrAnalysisWindow::RefreshSource() {
    std::string text;
    if (analysis_.Source() == AfrSource::Log) {
        const ParsedLog& log = analysis_.Log();
        text = "Log: " + analysis_.LogName() + ", " + std::to_string(log.records) + " records, " +
               std::to_string(log.damaged) + " damaged skipped";
    } else {
        text = analysis_.Collecting() ? "Live: collecting" : "Live: paused";
    }
    SourceLabel->setText(Latin1(text));
    StartButton->setEnabled(!analysis_.Collecting());
    PauseButton->setEnabled(analysis_.Collecting());
}

void AfrAnalysisWindow::RefreshTargets() {
    fillingTargets_ = true;
    const AnalysisAxes& axes = analysis_.Axes();
    for (int i = 1; i <= kAnalysisSize; ++i) {
        const auto index = static_cast<std::size_t>(i - 1);
        TargetGrid->setVerticalHeaderItem(i - 1,
                                          new QTableWidgetItem(Latin1(axes.rowLabels[index])));
        TargetGrid->setHorizontalHeaderItem(i - 1,
                                            new QTableWidgetItem(Latin1(axes.columnLabels[index])));
    }
    ForEachCell([this](CellPosition cell) {
        const QString text = Latin1(FormatPicture(analysis_.Target(cell), "#0.0#"));
        QTableWidgetItem* item = TargetGrid->item(cell.row - 1, cell.column - 1);
        if (item == nullptr) {
            TargetGrid->setItem(cell.row - 1, cell.column - 1, new QTableWidgetItem(text));
        } else if (item->text() != text) {
            item->setText(text);
        }
    });
    fillingTargets_ = false;
}

void AfrAnalysisWindow::SetView(AfrView view) {
    if (view == view_) {
        return;
    }
    view_ = view;
    ForEachCell([this](CellPosition cell) { RefreshCell(cell); });
}

void AfrAnalysisWindow::SetFilter(AfrFilter filter, bool on) {
    AfrFilterSettings settings = analysis_.Collector().Filters();
    settings.Set(filter, on);
    analysis_.SetFilters(settings);
    RefreshAll();
}

void AfrAnalysisWindow::SetThreshold(int threshold) {
    analysis_.SetThreshold(threshold);
    ForEachCell([this](CellPosition cell) { RefreshCell(cell); });
}

void AfrAnalysisWindow::TargetEdited(QTableWidgetItem* item) {
    if (fillingTargets_) {
        return;
    }
    const CellPosition cell{item->row() + 1, item->column() + 1};
    const std::optional<double> afr = TableAfrOfText(FromLatin1(item->text()));
    if (afr) {
        analysis_.SetTarget(cell, *afr);
        RefreshCell(cell);
    } else {
        context_.sound.beep(); // not an AFR: the cell shows its target again
    }
    RefreshTargets();
}

} // namespace kv
