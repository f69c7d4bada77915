// SPDX-License-Identifier: GPL-3.0-or-later
#include "explorer/explorer_window.h"

#include "core/text_file.h"
#include "core/user_text_file.h"
#include "explorer/explorer_csv.h"
#include "logging/logger_files.h"
#include "ui/adapters/hourglass.h"
#include "ui/adapters/widget_look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>

namespace kv {

namespace {

// Colours far enough apart for the sources, in the order they are given out.
constexpr std::array<QRgb, 10> kSourceColours = {0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd,
                                                 0x8c564b, 0xe377c2, 0x17becf, 0xbcbd22, 0x7f7f7f};

// Gives the last component of the path, which is used as the source name and in messages.
std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string Count(std::uint64_t n) {
    return std::to_string(n);
}

} // namespace

LogExplorerWindow::LogExplorerWindow(LogExplorerContext context, QWidget* parent)
    : QWidget(parent), context_(std::move(context)), fileFolder_(context_.fileFolder) {
    // The controls have to exist before the axes, the filter controls and the refilter use them.
    // ReadAxes fills axes_ before RefreshFilterControls reads it.
    BuildControls();
    ReadAxes();
    RefreshFilterControls();
    Refilter();
}

LogExplorerWindow::~LogExplorerWindow() = default;

void LogExplorerWindow::Show() {
    // The window is placed beside the main window only on the first show; later shows keep
    // wherever the user moved it.
    if (!placed_) {
        PlaceBesideMainWindow();
        placed_ = true;
    }
    // The drives button where recorded drives exist.
    DriveButton->setVisible(context_.driveSources && !context_.driveSources().empty());
    // A table load since changes the grid lines and the cells the AFR filters count in.
    if (ReadAxes() && filter_.afrFilters) {
        Refilter();
    } else {
        Redraw();
    }
    show();
    raise();
    activateWindow();
}

// --- sources ---

void LogExplorerWindow::AddLogFiles(const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return;
    }
    // The hourglass is shown for as long as this object lives, which is the whole loading loop.
    const Hourglass hourglass;
    std::vector<std::string> failures;
    // The next file dialog starts in the folder of the first file.
    fileFolder_ = std::filesystem::path(paths.front()).parent_path().string();
    for (const std::string& path : paths) {
        try {
            std::string text = ReadLoggerFile(path);
            // A non-null reason from WhyNotText is thrown, so a file that is not text ends up in
            // the same failure list as a file that cannot be read.
            if (const char* why = WhyNotText(text)) {
                throw FileError(why);
            }
            ExplorerSource source =
                SourceFromLogText(SourceKind::LogFile, FileName(path), std::move(text));
            source.path = path;
            // The colour is left invalid here; RefreshSourceList gives it one from the palette.
            sources_.push_back({std::move(source), QColor(), true, {}, {}});
        } catch (const std::exception& error) {
            // A failing file is recorded and the loop goes on with the rest.
            failures.push_back(FileName(path) + ": " + error.what());
        }
    }
    std::string message;
    for (const std::string& failure : failures) {
        // Builds "Cannot open a.KVL: why; b.KVL: why". With no failures the message is empty,
        // which clears the message line.
        message += (message.empty() ? "Cannot open " : "; ") + failure;
    }
    ShowMessage(message);
    // The new samples invalidate orderByX_, so it has to be built again.
    orderValid_ = false;
    RefreshSourceList();
    Refilter();
    ResetZoom(); // the new samples in view
}

void LogExplorerWindow::AddFolder(const std::string& folder) {
    const QDir dir(QString::fromStdString(folder));
    // Both suffix spellings are matched, and the names are sorted ignoring case, so the logs are
    // added in name order.
    const QStringList names = dir.entryList({QStringLiteral("*.KVL"), QStringLiteral("*.kvl")},
                                            QDir::Files, QDir::Name | QDir::IgnoreCase);
    std::vector<std::string> paths;
    for (const QString& name : names) {
        paths.push_back(dir.filePath(name).toStdString());
    }
    if (paths.empty()) {
        ShowMessage("No *.KVL logs in " + folder);
        return;
    }
    AddLogFiles(paths);
}

void LogExplorerWindow::AddCurrentLog() {
    if (context_.log.text.empty()) {
        ShowMessage("The current log is empty.");
        return;
    }
    // The log text is passed by value, so the source gets its own copy of the current log.
    AddSource(SourceFromLogText(SourceKind::CurrentLog, "Current log", context_.log.text));
}

void LogExplorerWindow::AddDriveSource() {
    if (!context_.driveSources) {
        return;
    }
    // The list is asked for again on each call and may differ from the one the button was shown
    // for.
    const std::vector<DriveSourceChoice> choices = context_.driveSources();
    if (choices.empty()) {
        ShowMessage("No recorded drives.");
        return;
    }
    QStringList names;
    for (const DriveSourceChoice& choice : choices) {
        names << QString::fromStdString(choice.name);
    }
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(this, QString::fromLatin1(kLogExplorerCaption),
                              QStringLiteral("Recorded drive:"), names, 0, false, &ok);
    if (!ok) {
        return;
    }
    // The choice is found by its shown name; if two names are the same, the first one wins.
    const auto at = names.indexOf(chosen);
    if (at >= 0) {
        AddDriveSource(static_cast<std::size_t>(at));
    }
}

void LogExplorerWindow::AddDriveSource(std::size_t choice) {
    if (!context_.driveSources) {
        return;
    }
    const std::vector<DriveSourceChoice> choices = context_.driveSources();
    // The index is checked against the freshly read list, because the list can change between
    // calls.
    if (choice >= choices.size()) {
        return;
    }
    const Hourglass hourglass;
    try {
        // read() may throw; the message then names the drive.
        AddSource(choices[choice].read());
    } catch (const std::exception& error) {
        ShowMessage("Cannot read " + choices[choice].name + ": " + error.what());
    }
}

void LogExplorerWindow::AddSource(ExplorerSource source) {
    std::vector<ExplorerSource> one;
    one.push_back(std::move(source));
    // A single source goes through AddSources, so filtering and drawing happen just once.
    AddSources(std::move(one));
}

void LogExplorerWindow::AddSources(std::vector<ExplorerSource> sources) {
    for (ExplorerSource& source : sources) {
        sources_.push_back({std::move(source), QColor(), true, {}, {}});
    }
    // Clears any message left from an earlier failure.
    ShowMessage({});
    orderValid_ = false;
    RefreshSourceList();
    Refilter();
    ResetZoom(); // the new samples in view
}

void LogExplorerWindow::RemoveSelectedSource() {
    const int row = SourceList->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= sources_.size()) {
        return;
    }
    // The list row equals the sources_ index, because RefreshSourceList adds one item per source
    // in order.
    sources_.erase(sources_.begin() + row);
    // Stretches hold source indices, which the erase shifts, so the stretches and their table are
    // dropped.
    stretches_.clear();
    StretchTable->setRowCount(0);
    orderValid_ = false;
    RefreshSourceList();
    Refilter();
}

void LogExplorerWindow::SetSourceShown(std::size_t source, bool shown) {
    // Nothing happens when the shown state does not change, which also keeps a programmatic check
    // change from refiltering.
    if (source >= sources_.size() || sources_[source].shown == shown) {
        return;
    }
    sources_[source].shown = shown;
    orderValid_ = false;
    RefreshSourceList();
    Refilter();
}

void LogExplorerWindow::RefreshSourceList() {
    // refreshing_ tells handlers that check it to ignore the signals fired while the list is
    // rebuilt.
    refreshing_ = true;
    const int current = SourceList->currentRow();
    SourceList->clear();
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        Shown& s = sources_[i];
        if (!s.colour.isValid()) {
            // A colour is assigned once, by position at first listing, and the palette repeats
            // after ten: the 11th source gets the first colour. The colour is kept after removals
            // shift the positions.
            s.colour = QColor::fromRgb(kSourceColours[i % kSourceColours.size()]);
        }
        // The record count shown is the number of samples, meaning whole records only; damaged
        // records are listed separately.
        std::string text = s.data.name + "  (" + Count(s.data.samples.size()) + " records";
        if (s.data.damaged > 0) {
            text += ", " + Count(s.data.damaged) + " damaged skipped";
        }
        text += ")";
        // The item is given SourceList as its parent, which takes ownership of it.
        auto* item = new QListWidgetItem(Latin1(text), SourceList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(s.shown ? Qt::Checked : Qt::Unchecked);
        QPixmap swatch(12, 12);
        swatch.fill(s.colour);
        item->setIcon(QIcon(swatch));
        item->setToolTip(QString::fromStdString(s.data.path.empty() ? s.data.name : s.data.path));
    }
    if (current >= 0 && current < SourceList->count()) {
        SourceList->setCurrentRow(current);
    }
    refreshing_ = false;
}

// --- filters ---

bool LogExplorerWindow::ReadAxes() {
    const AnalysisAxes axes = AxesFromHeaders(
        RowHeaders(*context_.grid), ColumnHeaders(*context_.grid), context_.state.live.StatusE);
    // Only the RPM and load sites count as a change; other axis fields are copied without causing
    // a refilter.
    const bool changed = axes.rpmSites != axes_.rpmSites || axes.loadSites != axes_.loadSites;
    if (changed) {
        for (Shown& s : sources_) {
            s.cells.clear(); // placed again on the new axes
        }
    }
    axes_ = axes;
    return changed;
}

void LogExplorerWindow::SetFilter(const ExplorerFilter& filter) {
    filter_ = filter;
    // The controls are refreshed before Refilter so the filter boxes match the new filter at once;
    // Refilter refreshes them again with the new counts.
    RefreshFilterControls();
    Refilter();
}

void LogExplorerWindow::FilterControlsChanged() {
    if (refreshing_) {
        return;
    }
    filter_.afrFilters = AfrFiltersBox->isChecked();
    for (std::size_t i = 0; i < kAfrFilterCount; ++i) {
        filter_.afr.on[i] = FilterBoxes[i]->isChecked();
    }
    Refilter();
}

void LogExplorerWindow::AddCondition() {
    // The new condition is read from the current data of the field and comparison boxes, cast to
    // their enums.
    filter_.ranges.push_back(
        {static_cast<SampleField>(ConditionFieldBox->currentData().toInt()),
         static_cast<Comparison>(ConditionComparisonBox->currentData().toInt()),
         ConditionValueBox->value()});
    Refilter();
}

void LogExplorerWindow::RemoveCondition() {
    const int row = ConditionList->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= filter_.ranges.size()) {
        return;
    }
    filter_.ranges.erase(filter_.ranges.begin() + row);
    Refilter();
}

void LogExplorerWindow::Refilter() {
    counts_ = {};
    // One drop counter per condition, starting at 0; KeptSamples adds to them across all sources.
    counts_.ranges.assign(filter_.ranges.size(), 0);
    shownSamples_ = 0;
    for (Shown& s : sources_) {
        if (!s.shown) {
            // A hidden source gets all-zero kept flags of full length, so code that indexes kept
            // per sample stays in range and the source adds nothing to the counts.
            s.kept.assign(s.data.samples.size(), 0);
            continue;
        }
        // KeptSamples adds this source into counts_ and may fill s.cells, which ReadAxes clears
        // when the axes change.
        s.kept = KeptSamples(s.data, filter_, axes_, counts_, &s.cells);
    }
    shownSamples_ = counts_.kept;
    RefreshFilterControls();
    Redraw();
    // The histogram's bins follow the samples kept: show them all. A scatter keeps the zoom
    // the user chose, so a filter can be tried on the part looked at.
    if (view_ == ExplorerView::Histogram) {
        ResetZoom();
    }
}

void LogExplorerWindow::RefreshFilterControls() {
    refreshing_ = true;
    AfrFiltersBox->setChecked(filter_.afrFilters);
    bool ecuStatus = false;
    for (const Shown& s : sources_) {
        ecuStatus = ecuStatus || (s.shown && s.data.ecuStatus);
    }
    // The captions, and which AFR filters apply, depend on whether any shown source carries ECU
    // status bits.
    const AfrFilterSource from = LogFilterSource(ecuStatus, axes_.rpmSites[15]);
    for (std::size_t i = 0; i < kAfrFilterCount; ++i) {
        const AfrFilter filter = kAfrFilters[i];
        std::string text = AfrFilterCaption(filter, filter_.afr, from);
        if (filter_.afrFilters && counts_.afr[i] > 0) {
            text += "  (" + Count(counts_.afr[i]) + " dropped)";
        }
        FilterBoxes[i]->setText(Latin1(text));
        FilterBoxes[i]->setChecked(filter_.afr.On(filter));
        // A filter box is enabled only when the AFR filters are switched on and that filter
        // applies to the shown sources.
        FilterBoxes[i]->setEnabled(filter_.afrFilters && FilterApplies(filter, from));
    }
    const int row = ConditionList->currentRow();
    ConditionList->clear();
    for (std::size_t i = 0; i < filter_.ranges.size(); ++i) {
        // counts_.ranges can be shorter than the conditions. SetFilter refreshes the controls
        // before Refilter has sized the counts for the new conditions, so a missing count reads 0.
        const std::uint64_t dropped = i < counts_.ranges.size() ? counts_.ranges[i] : 0;
        ConditionList->addItem(
            Latin1(ConditionText(filter_.ranges[i]) + "  (" + Count(dropped) + " dropped)"));
    }
    if (row >= 0 && row < ConditionList->count()) {
        ConditionList->setCurrentRow(row);
    }
    // With 1000 samples in total and 800 kept, this reads "Shown: 800 of 1000 samples (200
    // dropped)".
    ShownLabel->setText(Latin1("Shown: " + Count(counts_.kept) + " of " + Count(counts_.total) +
                               " samples (" + Count(counts_.total - counts_.kept) + " dropped)"));
    refreshing_ = false;
}

// --- what is shown ---

void LogExplorerWindow::SetView(ExplorerView view) {
    view_ = view;
    refreshing_ = true;
    // The button states are set under refreshing_, so their handlers do not call back into
    // SetView.
    ScatterButton->setChecked(view == ExplorerView::Scatter);
    HistogramButton->setChecked(view == ExplorerView::Histogram);
    refreshing_ = false;
    Redraw();
    ResetZoom();
}

void LogExplorerWindow::SetAxes(SampleField x, SampleField y) {
    // Only a new X invalidates orderByX_, since it is ordered by X and Y is read per point.
    if (x != x_) {
        orderValid_ = false;
    }
    x_ = x;
    y_ = y;
    refreshing_ = true;
    XBox->setCurrentIndex(static_cast<int>(x));
    YBox->setCurrentIndex(static_cast<int>(y));
    refreshing_ = false;
    Redraw();
    ResetZoom();
}

void LogExplorerWindow::SetColourField(std::optional<SampleField> field) {
    colour_ = field;
    refreshing_ = true;
    // The last ColourBox entry is "Source", which is selected when no field is given.
    ColourBox->setCurrentIndex(field ? static_cast<int>(*field) : ColourBox->count() - 1);
    refreshing_ = false;
    Redraw();
}

void LogExplorerWindow::SetHistogramField(SampleField field, int bins) {
    histogramField_ = field;
    // A bin count below 1 is raised to 1 before the spin box shows it.
    bins_ = std::max(bins, 1);
    refreshing_ = true;
    HistogramBox->setCurrentIndex(static_cast<int>(field));
    BinsBox->setValue(bins_);
    refreshing_ = false;
    Redraw();
    ResetZoom();
}

// --- find ---

void LogExplorerWindow::Find() {
    stretches_.clear();
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        if (!sources_[i].shown) {
            continue;
        }
        // Stretches are sought in the source's kept flags; `i` is stored in each stretch so the
        // table and OpenStretch can name its source.
        const std::vector<Stretch> found = FindStretches(sources_[i].data, i, sources_[i].kept);
        stretches_.insert(stretches_.end(), found.begin(), found.end());
    }
    StretchTable->setRowCount(static_cast<int>(stretches_.size()));
    for (std::size_t r = 0; r < stretches_.size(); ++r) {
        const Stretch& s = stretches_[r];
        const int row = static_cast<int>(r);
        StretchTable->setItem(row, 0, new QTableWidgetItem(Latin1(sources_[s.source].data.name)));
        StretchTable->setItem(row, 1, new QTableWidgetItem(QString::number(s.firstRecord)));
        StretchTable->setItem(row, 2, new QTableWidgetItem(QString::number(s.lastRecord)));
        StretchTable->setItem(row, 3, new QTableWidgetItem(QString::number(s.length)));
    }
    std::string conditions;
    for (const RangeCondition& c : filter_.ranges) {
        conditions += (conditions.empty() ? "" : " and ") + ConditionText(c);
    }
    // Reads, for example, "3 stretches where A and B, AFR filters on".
    FindLabel->setText(Latin1(Count(stretches_.size()) + " stretches" +
                              (conditions.empty() ? "" : " where " + conditions) +
                              (filter_.afrFilters ? ", AFR filters on" : "")));
    if (!stretches_.empty()) {
        StretchTable->selectRow(0);
    }
}

void LogExplorerWindow::OpenStretch(std::size_t index) {
    // Nothing happens for an index past the list or when there is no logger callback.
    if (index >= stretches_.size() || !context_.openInLogger) {
        return;
    }
    const Stretch& s = stretches_[index];
    // The logger gets the source's whole log text, with its cursor on the stretch's first record.
    context_.openInLogger(sources_[s.source].data.text, static_cast<int>(s.firstRecord));
}

void LogExplorerWindow::ShowLoggerBusy() {
    ShowMessage("The logger is recording: stop it to see a stretch there.");
}

// --- exports ---

std::string LogExplorerWindow::Caption() const {
    std::string caption;
    if (view_ == ExplorerView::Scatter) {
        caption = SampleFieldName(y_) + " over " + SampleFieldName(x_) + ", colour " +
                  (colour_ ? SampleFieldName(*colour_) : std::string("by source"));
    } else {
        caption = "Histogram of " + SampleFieldName(histogramField_) + ", " +
                  std::to_string(bins_) + " bins";
    }
    std::string names;
    for (const Shown& s : sources_) {
        if (s.shown) {
            names += (names.empty() ? "" : ", ") + s.data.name;
        }
    }
    caption += "; sources: " + (names.empty() ? std::string("none") : names);
    std::string filters;
    if (filter_.afrFilters) {
        filters = "AFR analysis filters";
    }
    for (const RangeCondition& c : filter_.ranges) {
        filters += (filters.empty() ? "" : ", ") + ConditionText(c);
    }
    caption += "; filters: " + (filters.empty() ? std::string("none") : filters);
    // The current date and time from the context's clock ends the caption.
    caption += "; " + FormatDateTime(context_.clock.now(), "mmmm d, yyyy, hh:mm");
    return caption;
}

std::string LogExplorerWindow::CsvText() const {
    std::string csv = ExplorerCsvTitle();
    for (const Shown& s : sources_) {
        if (s.shown) {
            // Only shown sources are written, and only the samples their kept flags pass.
            AppendExplorerCsv(csv, s.data, s.kept);
        }
    }
    return csv;
}

std::string LogExplorerWindow::AskSaveFile(const char* title, const char* filter,
                                           const char* suffix) {
    FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.initialFolder = fileFolder_;
    request.defaultSuffix = suffix;
    request.kind = "exports";
    const std::optional<FileDialogAnswer> answer = context_.dialogs.saveFile(request);
    // A cancelled dialog or an empty path gives "", which callers take as "do nothing".
    if (!answer || answer->path.empty()) {
        return {};
    }
    // The folder is remembered only after a path has been chosen.
    fileFolder_ = std::filesystem::path(answer->path).parent_path().string();
    return answer->path;
}

void LogExplorerWindow::ExportCsv() {
    const std::string path = AskSaveFile("Save Samples", "CSV files (*.csv)", "csv");
    if (path.empty()) {
        return;
    }
    try {
        WriteTextFileAtomically(path, CsvText());
        // Clears the message line after a successful save.
        ShowMessage({});
    } catch (const std::exception& error) {
        ShowMessage("Cannot save " + FileName(path) + ": " + error.what());
    }
}

void LogExplorerWindow::ExportPicture() {
    const std::string path = AskSaveFile(
        "Save Plot", "PNG pictures (*.png);;SVG pictures (*.svg);;PDF documents (*.pdf)", "png");
    if (path.empty()) {
        return;
    }
    if (SavePlot(path)) {
        ShowMessage({});
    } else {
        // SavePlot gives no reason for a failure, so the message only names the file.
        ShowMessage("Cannot save " + FileName(path));
    }
}

void LogExplorerWindow::ShowMessage(const std::string& message) {
    MessageLabel->setText(Latin1(message));
}

} // namespace kv
