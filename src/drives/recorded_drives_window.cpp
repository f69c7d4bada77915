// SPDX-License-Identifier: GPL-3.0-or-later
#include "drives/recorded_drives_window.h"

#include "analysis/afr_analysis_window.h"
#include "core/text_file.h"
#include "drives/drive_chart.h"
#include "ui/adapters/hourglass.h"
#include "ui/adapters/recording_serial_port_format.h"
#include "ui/adapters/widget_look.h"
#include "ui/widgets/place_window.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace kv {

namespace {

// Gap in pixels between this window and the main window it is placed beside.
constexpr int kGap = 8;
constexpr int kChartColumns = 1200; // points per series: more than the chart is wide

// kColumns is the count of the columns before it (7), matching the seven header labels.
enum Column { kStart, kDuration, kFrames, kPeakRpm, kLoad, kAfr, kFaults, kColumns };

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// Selectable but not editable; numbers are right-aligned. The text goes through Latin1.
QTableWidgetItem* Cell(const std::string& text, bool number) {
    auto* item = new QTableWidgetItem(Latin1(text));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (number) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return item;
}

// Reads at most kLinkRecordingMaxBytes; errors from reading or parsing are thrown to callers,
// which catch them.
DriveRecordingRead ReadRecordingFile(const std::filesystem::path& path) {
    return ReadDriveRecording(ReadRegularFileBytes(path, kLinkRecordingMaxBytes));
}

} // namespace

// The zero-interval timer fires each time the event loop is idle, so summaries are made one file
// per turn and the window stays responsive while a folder of long drives is read.
RecordedDrivesWindow::RecordedDrivesWindow(RecordedDrivesContext context, QWidget* parent)
    : QWidget(parent), context_(std::move(context)) {
    setObjectName("RecordedDrives");
    setWindowTitle(kRecordedDrivesCaption);
    setWindowFlag(Qt::Window);
    BuildControls();
    summariseTimer_ = new QTimer(this);
    summariseTimer_->setInterval(0);
    connect(summariseTimer_, &QTimer::timeout, this, [this] { SummariseNext(); });
}

RecordedDrivesWindow::~RecordedDrivesWindow() = default;

void RecordedDrivesWindow::BuildControls() {
    auto* layout = new QVBoxLayout(this);

    FolderLabel = new QLabel(this);
    FolderLabel->setObjectName("FolderLabel");
    FolderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(FolderLabel);

    // Table rows follow files_ one to one; RefreshList and FillRow rely on that.
    DrivesTable = new QTableWidget(0, kColumns, this);
    DrivesTable->setObjectName("DrivesTable");
    DrivesTable->setHorizontalHeaderLabels(
        {"Start", "Duration", "Frames", "Peak RPM", "Load", "AFR", "Faults"});
    DrivesTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    DrivesTable->setSelectionMode(QAbstractItemView::SingleSelection);
    DrivesTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DrivesTable->verticalHeader()->hide();
    DrivesTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DrivesTable->horizontalHeader()->setStretchLastSection(true);
    // Selection changes load the drive; RefreshList blocks this signal while it refills the table.
    connect(DrivesTable, &QTableWidget::itemSelectionChanged, this, [this] { RowSelected(); });
    layout->addWidget(DrivesTable, 2);

    Chart = new DriveChart(this);
    // Dragging over the chart reports the chosen stretch back here.
    Chart->onStretch = [this](DriveStretchTimes stretch) { ChooseStretch(stretch); };
    layout->addWidget(Chart, 3);

    StretchLabel = new QLabel(this);
    StretchLabel->setObjectName("StretchLabel");
    layout->addWidget(StretchLabel);

    EveryFrameBox =
        new QCheckBox("Every frame a record (else one every 175 ms, as the logger)", this);
    EveryFrameBox->setObjectName("EveryFrameBox");
    layout->addWidget(EveryFrameBox);

    auto* buttons = new QHBoxLayout;
    OpenInLoggerButton = Button(this, "OpenInLoggerButton", "Open in logger");
    AnalyseAfrButton = Button(this, "AnalyseAfrButton", "Analyse AFR");
    ExploreButton = Button(this, "ExploreButton", "Explore");
    ExploreButton->setToolTip("Adds the stretch, every frame, to the log explorer");
    SaveLogButton = Button(this, "SaveLogButton", "Save as log");
    SaveCsvButton = Button(this, "SaveCsvButton", "Save as CSV");
    ReplayButton = Button(this, "ReplayButton", "Replay");
    ReplayButton->setToolTip("Saves the stretch as a link recording and copies the simulator's "
                             "command line that replays it to the clipboard");
    DeleteButton = Button(this, "DeleteButton", "Delete");
    for (QPushButton* button : {OpenInLoggerButton, AnalyseAfrButton, ExploreButton, SaveLogButton,
                                SaveCsvButton, ReplayButton, DeleteButton}) {
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    RefreshButton = Button(this, "RefreshButton", "Refresh");
    SettingsButton = Button(this, "SettingsButton", "Settings...");
    buttons->addWidget(RefreshButton);
    buttons->addWidget(SettingsButton);
    layout->addLayout(buttons);

    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName("MessageLabel");
    MessageLabel->setWordWrap(true);
    MessageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for three lines whether there is a message or not, so the buttons stay in place.
    MessageLabel->setMinimumHeight(3 * MessageLabel->fontMetrics().lineSpacing());
    MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(MessageLabel);

    connect(OpenInLoggerButton, &QPushButton::clicked, this, [this] { OpenInLogger(); });
    connect(AnalyseAfrButton, &QPushButton::clicked, this, [this] { AnalyseAfr(); });
    connect(ExploreButton, &QPushButton::clicked, this, [this] { Explore(); });
    connect(SaveLogButton, &QPushButton::clicked, this, [this] { SaveLog(); });
    connect(SaveCsvButton, &QPushButton::clicked, this, [this] { SaveCsv(); });
    connect(ReplayButton, &QPushButton::clicked, this, [this] { Replay(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteDrive(); });
    connect(RefreshButton, &QPushButton::clicked, this, [this] { RefreshList(); });
    connect(SettingsButton, &QPushButton::clicked, this, [this] { EditSettings(); });
    // With no drive selected yet, this disables the stretch buttons and Delete and shows the hint
    // text.
    RefreshStretch();
}

// The size PlaceBesideMainWindow works from.
QSize RecordedDrivesWindow::sizeHint() const {
    return {640, 600};
}

// The list is read again on every Show, but the window is placed only the first time, so later
// calls keep where it was moved.
void RecordedDrivesWindow::Show() {
    RefreshList();
    if (!placed_) {
        PlaceBesideMainWindow();
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

void RecordedDrivesWindow::PlaceBesideMainWindow() {
    // Polishing first makes the style's size hints final before the window is placed.
    ensurePolished();
    kv::PlaceBesideMainWindow(*this, context_.mainWindow, sizeHint(), minimumSizeHint(), kGap);
}

// Rebuilds the rows from the folder, newest first, filling cached summaries at once and queueing
// the rest; the waiting queue is rebuilt from scratch each time.
void RecordedDrivesWindow::RefreshList() {
    FolderLabel->setText("Drives in " + QString::fromStdString(Folder().string()) +
                         (context_.settings.enabled ? "" : "  (the drive recorder is off)"));
    files_ = ListDriveRecordings(Folder());
    std::reverse(files_.begin(), files_.end()); // newest first
    waiting_.clear();
    // Blocks table signals until the function returns, so setRowCount, FillRow and selectRow don't
    // call RowSelected and re-read the selected drive.
    const QSignalBlocker quiet(DrivesTable);
    DrivesTable->setRowCount(static_cast<int>(files_.size()));
    int selectedRow = -1;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const DriveFileInfo& file = files_[i];
        const DriveSummary* summary = cache_.Find(file.name, file.bytes, file.modified);
        FillRow(static_cast<int>(i), file, summary);
        if (summary == nullptr) {
            waiting_.push_back(file.name);
        }
        if (file.name == selectedName_) {
            selectedRow = static_cast<int>(i);
        }
    }
    // The earlier selection is found again by name, since new files shift the row numbers; if its
    // file is gone, the chart, frames and stretch are all reset.
    if (selectedRow >= 0) {
        DrivesTable->selectRow(selectedRow);
    } else {
        DrivesTable->clearSelection();
        selectedName_.clear();
        recording_ = {};
        frames_ = {};
        Chart->SetEmptyText("Select a drive above to see its chart");
        Chart->SetSeries({});
        stretch_ = {};
        RefreshStretch();
    }
    // The timer runs only while some rows still lack a summary; SummariseNext stops it.
    if (!waiting_.empty()) {
        summariseTimer_->start();
    }
}

void RecordedDrivesWindow::FillRow(int row, const DriveFileInfo& file,
                                   const DriveSummary* summary) {
    // A name without a start time is shown as it is; a summary with a torn end adds " (cut off)".
    const std::optional<std::time_t> start = DriveStartOfName(file.name);
    std::string startText = start ? DriveDateTimeText(LocalDateTimeOf(*start)) : file.name;
    if (summary != nullptr && summary->tornEnd) {
        startText += " (cut off)";
    }
    auto* first = Cell(startText, false);
    // The file name is kept on the first cell and shown as its tooltip.
    first->setData(Qt::UserRole, QString::fromStdString(file.name));
    first->setToolTip(QString::fromStdString(file.name));
    DrivesTable->setItem(row, kStart, first);
    // Without a summary every column still gets a new item, so nothing from the row's earlier
    // contents stays.
    if (summary == nullptr) {
        DrivesTable->setItem(row, kDuration, Cell("reading...", false));
        for (int column = kFrames; column < kColumns; ++column) {
            DrivesTable->setItem(row, column, Cell("", false));
        }
        return;
    }
    DrivesTable->setItem(row, kDuration, Cell(DurationText(summary->durationMs), true));
    DrivesTable->setItem(row, kFrames, Cell(std::to_string(summary->frames), true));
    // Peak RPM and faults are left blank without frames, where the 0 defaults would show "0" and
    // "none".
    DrivesTable->setItem(row, kPeakRpm,
                         Cell(summary->frames > 0 ? std::to_string(summary->peakRpm) : "", true));
    DrivesTable->setItem(row, kLoad, Cell(LoadRangeText(*summary), false));
    DrivesTable->setItem(row, kAfr, Cell(AfrRangeText(*summary), false));
    DrivesTable->setItem(row, kFaults,
                         Cell(summary->frames > 0 ? FaultsText(summary->faults) : "", false));
}

// Summarises one queued file per timer tick; a name no longer in files_ is skipped.
void RecordedDrivesWindow::SummariseNext() {
    if (waiting_.empty()) {
        summariseTimer_->stop();
        return;
    }
    const std::string name = waiting_.front();
    waiting_.pop_front();
    const auto file = std::find_if(files_.begin(), files_.end(),
                                   [&](const DriveFileInfo& f) { return f.name == name; });
    if (file == files_.end()) {
        return;
    }
    DriveSummary summary;
    try {
        // A file that can't be read or parsed gets an empty summary, and it is cached under its
        // size and time, so it is not tried again until it changes.
        summary = SummariseDrive(DriveRecordingFrames(ReadRecordingFile(Folder() / name)));
    } catch (const std::exception&) {
        summary = {}; // unreadable: shown as a drive without frames
    }
    // Counts each summary made, whether here or in RowSelected.
    ++summariesRead_;
    cache_.Put(file->name, file->bytes, file->modified, summary);
    FillRow(static_cast<int>(file - files_.begin()), *file, &summary);
    if (waiting_.empty()) {
        summariseTimer_->stop();
    }
}

// Runs the whole queue now, without waiting for the timer.
void RecordedDrivesWindow::FinishSummaries() {
    while (!waiting_.empty()) {
        SummariseNext();
    }
}

void RecordedDrivesWindow::SelectRow(int row) {
    DrivesTable->selectRow(row);
}

// Reads the whole selected file; if reading fails, recording_ is empty, so the chart shows no
// frames and the stretch buttons stay off.
void RecordedDrivesWindow::RowSelected() {
    const auto rows = DrivesTable->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return;
    }
    const int row = rows.front().row();
    if (row < 0 || row >= static_cast<int>(files_.size())) {
        return;
    }
    const DriveFileInfo& file = files_[static_cast<std::size_t>(row)];
    const Hourglass hourglass;
    ShowMessage({});
    selectedName_ = file.name;
    try {
        recording_ = ReadRecordingFile(Folder() / file.name);
    } catch (const std::exception& error) {
        recording_ = {};
        context_.sound.beep();
        ShowMessage("Cannot read " + file.name + ": " + error.what());
    }
    frames_ = DriveRecordingFrames(recording_);
    // The file as it is now (the drive being recorded grows): its row shows what was read.
    DriveFileInfo now = file;
    // The folder is listed again because the drive being recorded may have grown since the list
    // was made; the row gets the size and time of what was read.
    for (const DriveFileInfo& listed : ListDriveRecordings(Folder())) {
        if (listed.name == file.name) {
            now = listed;
        }
    }
    files_[static_cast<std::size_t>(row)] = now;
    // If this version of the file has no summary yet, it is made from the frames already read,
    // which saves a second read, and the name leaves the queue so the timer won't read it again.
    if (cache_.Find(now.name, now.bytes, now.modified) == nullptr) {
        const DriveSummary summary = SummariseDrive(frames_);
        cache_.Put(now.name, now.bytes, now.modified, summary);
        ++summariesRead_;
        const QSignalBlocker quiet(DrivesTable);
        FillRow(row, now, &summary);
        waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), now.name), waiting_.end());
    }
    Chart->SetEmptyText("No frames in this drive");
    // At most kChartColumns points per series.
    Chart->SetSeries(DriveChartOf(frames_, kChartColumns));
    // Every new selection starts with the whole drive as the stretch.
    stretch_ = WholeDrive(frames_);
    RefreshStretch();
}

// The stretch is handed back to the chart so it marks the same range that the label and buttons
// use.
void RecordedDrivesWindow::ChooseStretch(DriveStretchTimes stretch) {
    stretch_ = stretch;
    Chart->SetStretch(stretch);
    RefreshStretch();
}

void RecordedDrivesWindow::RefreshStretch() {
    // The stretch buttons need at least one frame in the stretch; Delete only needs a selected
    // drive.
    const std::size_t count = DriveStretch(frames_, stretch_.fromMs, stretch_.toMs).size();
    const bool any = count > 0;
    if (selectedName_.empty()) {
        StretchLabel->setText("Select a drive; then drag over its chart to choose a stretch");
    } else {
        StretchLabel->setText(Latin1("Stretch: " + StretchTimeText(stretch_.fromMs) + " to " +
                                     StretchTimeText(stretch_.toMs) + " (" +
                                     StretchTimeText(stretch_.toMs - stretch_.fromMs) + "), " +
                                     std::to_string(count) + " frames"));
    }
    for (QPushButton* button : {OpenInLoggerButton, AnalyseAfrButton, ExploreButton, SaveLogButton,
                                SaveCsvButton, ReplayButton}) {
        button->setEnabled(any);
    }
    DeleteButton->setEnabled(!selectedName_.empty());
}

// The message is converted through Latin1 before it is shown.
void RecordedDrivesWindow::ShowMessage(const std::string& text) {
    MessageLabel->setText(Latin1(text));
}

} // namespace kv
