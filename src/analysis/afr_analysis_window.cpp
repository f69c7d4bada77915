// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/afr_analysis_window.h"

#include "analysis/afr_heat_map.h"
#include "analysis/afr_suggestions.h"
#include "core/numeric.h"
#include "core/picture_format.h"
#include "tables/matrix_grid_update.h"
#include "ui/adapters/widget_look.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

namespace kv {

namespace {

// Reads the axes from the main grid's current headers each time it is called, together with the
// live StatusE value. CheckGrid compares them with the axes in force.
AnalysisAxes AxesOfGrid(const AfrAnalysisContext& context) {
    return AxesFromHeaders(RowHeaders(*context.grid), ColumnHeaders(*context.grid),
                           context.state.live.StatusE);
}

// Example: "Lean" with count 12 gives "Lean (12)".
std::string WithCount(std::string caption, std::uint64_t count) {
    caption += " (";
    caption += std::to_string(count);
    caption += ')';
    return caption;
}

} // namespace

// Cuts the middle of a long name and keeps both ends. Example: a 26-letter name a to z with length
// 10 gives head 3 and tail 4, so "abc...wxyz", which is exactly 10 characters. A limit below 5
// returns the name whole.
std::string ShortFileName(const std::string& name, std::size_t length) {
    if (name.size() <= length || length < 5) {
        return name;
    }
    const std::size_t head = (length - 3) / 2;
    const std::size_t tail = length - 3 - head;
    return name.substr(0, head) + "..." + name.substr(name.size() - tail);
}

// analysis_ is built from context_, not from `context`, because the parameter has already been
// moved from when this initializer runs.
AfrAnalysisWindow::AfrAnalysisWindow(AfrAnalysisContext context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(std::move(context)), analysis_(AxesOfGrid(context_)) {
    setObjectName(QStringLiteral("AfrAnalysis"));
    setWindowTitle(QString::fromLatin1(kAfrAnalysisCaption));
    BuildControls();
    // The tooltip is built when asked for, so it always shows the current cell stats, target,
    // threshold and dead band.
    HeatMap->SetTooltips([this](CellPosition cell) {
        return CellTooltip(CellPlaceText(analysis_.Axes(), cell.row, cell.column),
                           analysis_.Cell(cell), analysis_.Target(cell), analysis_.Threshold(),
                           analysis_.DeadBand());
    });
    HeatMap->SetLegend(analysis_.DeadBand(), analysis_.Threshold());
    const AnalysisAxes& axes = analysis_.Axes();
    HeatMap->SetHeaders(axes.rowLabels, axes.columnLabels);
    RefreshTargets();
    RefreshAll();
    RefreshSource();
    CheckGrid();
}

AfrAnalysisWindow::~AfrAnalysisWindow() = default;

void AfrAnalysisWindow::Show() {
    // Live collection is started only when a hidden window is being shown. Showing a window that
    // is already open does not restart a paused collection.
    if (isHidden()) {
        StartLiveWhenLinked();
    }
    CheckGrid();
    RefreshAll();
    RefreshSource();
    HeatMap->SetLiveCell(LiveCell(context_.state.live));
    // The window is placed beside the main window only on its first show. After that, it keeps
    // wherever the user moved it.
    if (!placed_) {
        PlaceBesideMainWindow();
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

void AfrAnalysisWindow::OnFrameComplete() {
    // A window that is open but not collecting starts as soon as the link allows. A hidden window
    // is left as it is until Show.
    if (!analysis_.Collecting() && !isHidden()) {
        StartLiveWhenLinked(); // the link came up while the window was open
    }
    const AfrCollector::Added added = analysis_.OnFrame(context_.state.live);
    // changedCells_ marks the cells already queued, so each cell is in changed_ at most once
    // between refreshes.
    if (added.cell && !At(changedCells_, *added.cell)) {
        At(changedCells_, *added.cell) = true;
        changed_.push_back(*added.cell);
    }
    if (added.droppedBy) {
        changedCounts_[static_cast<std::size_t>(*added.droppedBy)] = true;
    }
    // A hidden window still collects and queues changes, but draws nothing.
    if (isHidden()) {
        return; // Show brings every cell and count up to date
    }
    // Cells and counts are redrawn once every kShowFrames frames, not on every frame. The grid is
    // checked on its own, slower count.
    if (++framesSinceShown_ >= kShowFrames) {
        ShowCollected();
    }
    if (++framesSinceGridCheck_ >= kGridCheckFrames) {
        CheckGrid();
    }
}

// Clears each queued mark before redrawing its cell, so the next frame can queue that cell again.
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
    RefreshCaption();
}

void AfrAnalysisWindow::CheckGrid() {
    framesSinceGridCheck_ = 0;
    // SetAxes returns true only when labels or sites differ. Only then are headers, targets, every
    // cell and the source redrawn.
    if (analysis_.SetAxes(AxesOfGrid(context_))) {
        const AnalysisAxes& axes = analysis_.Axes();
        HeatMap->SetHeaders(axes.rowLabels, axes.columnLabels);
        RefreshTargets();
        RefreshAll();
        RefreshSource();
    }
    // The suggested-map button is enabled only while the grid's texts read as a whole map.
    // setEnabled is called only when that changes.
    const bool holdsMap = GridMapOfTexts(CellTexts(*context_.grid)).has_value();
    if (SuggestedMapButton->isEnabled() != holdsMap) {
        SuggestedMapButton->setEnabled(holdsMap);
    }
}

void AfrAnalysisWindow::RefreshAll() {
    ForEachCell([this](CellPosition cell) { RefreshCell(cell); });
    RefreshFilterCounts();
    RefreshCaption();
    // Everything has just been redrawn, so the pending marks and queues are emptied to match.
    for (const CellPosition cell : changed_) {
        At(changedCells_, cell) = false;
    }
    changed_.clear();
    changedCounts_ = {};
}

void AfrAnalysisWindow::RefreshCell(CellPosition cell) {
    HeatMap->SetCell(cell, ViewOfCell(analysis_.Cell(cell), analysis_.Target(cell),
                                      analysis_.Threshold(), analysis_.DeadBand(), view_));
}

void AfrAnalysisWindow::RefreshFilterCount(AfrFilter filter) {
    QCheckBox* box = FilterBoxes.at(static_cast<std::size_t>(filter));
    const AfrCollector& collector = analysis_.Collector();
    const std::string name = AfrFilterCaption(filter, collector.Filters(), collector.Source());
    const bool applies = analysis_.FilterApplies(filter);
    // A filter that cannot find anything in the source says so rather than "(0)".
    const QString caption = Latin1(applies ? WithCount(name, collector.Dropped(filter))
                                           : name + " (n/a: not in this log)");
    // Setting the text only on change avoids needless repaints on every refresh.
    if (box->text() != caption) {
        box->setText(caption);
    }
    if (box->isEnabled() != applies) {
        box->setEnabled(applies);
    }
}

void AfrAnalysisWindow::RefreshFilterCounts() {
    for (const AfrFilter filter : kAfrFilters) {
        RefreshFilterCount(filter);
    }
}

void AfrAnalysisWindow::RefreshSource() {
    std::string text;
    // A positive SampleFrames means a recorded drive is shown; a log with no frames count is shown
    // as a parsed log. Both mention the live samples set aside.
    if (analysis_.SampleFrames() > 0) {
        text = "Drive: " + ShortFileName(analysis_.LogName(), 40) + ", " +
               std::to_string(analysis_.SampleFrames()) + " frames";
        if (analysis_.LiveSamples() > 0) {
            text += "; " + std::to_string(analysis_.LiveSamples()) +
                    " live samples kept aside (Start goes back to them)";
        }
    } else if (analysis_.Source() == AfrSource::Log) {
        const ParsedLog& log = analysis_.Log();
        text = "Log: " + ShortFileName(analysis_.LogName(), 40) + ", " +
               std::to_string(log.records) + " records, " + std::to_string(log.damaged) +
               " damaged skipped";
        if (analysis_.LiveSamples() > 0) {
            text += "; " + std::to_string(analysis_.LiveSamples()) +
                    " live samples kept aside (Start goes back to them)";
        }
    } else {
        text = analysis_.Collecting() ? "Live: collecting" : "Live: paused";
    }
    SourceLabel->setText(Latin1(text));
    SourceLabel->setToolTip(Latin1(analysis_.LogName()));
    StartButton->setEnabled(!analysis_.Collecting());
    PauseButton->setEnabled(analysis_.Collecting());
    RefreshFilterCounts();
    RefreshCaption();
}

// Example: "... | Live | threshold 5, dead band ... % | " followed by the clock's current date and
// time. The name of a log is shortened to 24 characters here, against 40 in the source label.
std::string AfrAnalysisWindow::Caption() const {
    std::string caption = ViewTitle(view_);
    caption += "  |  ";
    if (analysis_.Source() == AfrSource::Log) {
        caption += (analysis_.SampleFrames() > 0 ? "Drive " : "Log ") +
                   ShortFileName(analysis_.LogName(), 24);
    } else {
        caption += "Live";
    }
    caption += "  |  threshold " + std::to_string(analysis_.Threshold()) + ", dead band \xB1" +
               ShortestDecimal(analysis_.DeadBand()) + " %  |  " +
               FormatDateTime(context_.clock.now(), "d mmmm yyyy, hh:mm");
    return caption;
}

void AfrAnalysisWindow::RefreshCaption() {
    HeatMap->SetCaption(Caption());
    HeatMap->SetLegend(analysis_.DeadBand(), analysis_.Threshold());
}

void AfrAnalysisWindow::ShowMessage(const std::string& message) {
    MessageLabel->setText(Latin1(message));
    MessageLabel->setVisible(!message.empty());
}

void AfrAnalysisWindow::RefreshTargets() {
    // fillingTargets_ makes any call of TargetEdited during the refill return at once, so filling
    // the grid is not taken for the user's edits.
    fillingTargets_ = true;
    const AnalysisAxes& axes = analysis_.Axes();
    // The grid's rows and columns count from 0, while cells and labels count from 1, hence i - 1
    // throughout.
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
        // The first fill creates the items, centred; later fills only change texts that differ.
        if (item == nullptr) {
            auto* created = new QTableWidgetItem(text);
            created->setTextAlignment(Qt::AlignCenter);
            TargetGrid->setItem(cell.row - 1, cell.column - 1, created);
        } else if (item->text() != text) {
            item->setText(text);
        }
    });
    fillingTargets_ = false;
}

// Only the cell views and the caption depend on the view; counts and targets stay as they are.
void AfrAnalysisWindow::SetView(AfrView view) {
    if (view == view_) {
        return;
    }
    view_ = view;
    ForEachCell([this](CellPosition cell) { RefreshCell(cell); });
    RefreshCaption();
}

// Filter settings go to both collectors through analysis_. RefreshAll then redraws every cell and
// count, since any cell may change.
void AfrAnalysisWindow::SetFilter(AfrFilter filter, bool on) {
    AfrFilterSettings settings = analysis_.Filters();
    settings.Set(filter, on);
    analysis_.SetFilters(settings);
    RefreshAll();
}

void AfrAnalysisWindow::SetFilterLimits() {
    AfrFilterSettings settings = analysis_.Filters();
    settings.overrunTps = OverrunTpsBox->value();
    settings.overrunRpm = OverrunRpmBox->value();
    settings.limiterMargin = LimiterMarginBox->value();
    settings.afrLow = AfrLowBox->value();
    settings.afrHigh = AfrHighBox->value();
    settings.minWater = MinWaterBox->value();
    settings.settleFrames = SettleBox->value();
    // Nothing happens when the boxes still hold the settings in force, so spin-box signals that
    // change nothing cost no redraw.
    if (settings == analysis_.Filters()) {
        return;
    }
    analysis_.SetFilters(settings);
    RefreshAll();
}

// AfrAnalysis raises a threshold below 1 to 1, and every cell is redrawn against the new value.
void AfrAnalysisWindow::SetThreshold(int threshold) {
    analysis_.SetThreshold(threshold);
    ForEachCell([this](CellPosition cell) { RefreshCell(cell); });
    RefreshCaption();
}

void AfrAnalysisWindow::SetDeadBand(double percent) {
    analysis_.SetDeadBand(percent);
    ForEachCell([this](CellPosition cell) { RefreshCell(cell); });
    RefreshCaption();
}

void AfrAnalysisWindow::TargetEdited(QTableWidgetItem* item) {
    if (fillingTargets_) {
        return;
    }
    // The item's 0-based row and column become the 1-based cell.
    const CellPosition cell{item->row() + 1, item->column() + 1};
    const std::string text = FromLatin1(item->text());
    const std::optional<double> afr = TableAfrOfText(text);
    if (afr) {
        analysis_.SetTarget(cell, *afr);
        RefreshCell(cell);
        ShowMessage({});
    } else {
        // Not an AFR: the cell shows its target again, and the window says why.
        context_.sound.beep();
        ShowMessage("Target " + CellPlaceText(analysis_.Axes(), cell.row, cell.column) +
                    " not changed: " + WhyNotTableAfr(text));
    }
    // Runs on both paths. On a rejected text, this puts the cell's stored target back; on an
    // accepted one, it shows the value in the same format as every other cell.
    RefreshTargets();
}

} // namespace kv
