// Building the AFR analysis window: the heat map and target table on tabs at the top; below
// them the commands, view switches and results at the left and the filters at the right. The
// window stays about as narrow as the heat map, so that it fits beside the main window.

#include "analysis/afr_analysis_window.h"
#include "analysis/afr_heat_map.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kv {

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

struct ViewSwitch {
    AfrView view;
    const char* name;
    const char* caption;
};

constexpr std::array<ViewSwitch, 4> kViewSwitches = {{
    {AfrView::Measured, "ViewMeasured", "Measured AFR"},
    {AfrView::Deviation, "ViewDeviation", "Deviation from target (AFR)"},
    {AfrView::ChangePercent, "ViewChange", "Suggested fuel change %"},
    {AfrView::Count, "ViewCount", "Sample count"},
}};

constexpr const char* kFilterNames[kAfrFilterCount] = {
    "FilterNotEngineCell", "FilterDecel",      "FilterRevLimit",
    "FilterRpmCut",        "FilterBoostCut",   "FilterPumps",
    "FilterColdWater",     "FilterNotANumber", "FilterCellSettled"};

// Pixels between the main window's frame and this one's.
constexpr int kGap = 8;

} // namespace

void AfrAnalysisWindow::BuildControls() {
    auto* layout = new QVBoxLayout(this);

    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    HeatMap = new AfrHeatMap(Tabs);
    Tabs->addTab(HeatMap, QStringLiteral("Heat map"));
    Tabs->addTab(BuildTargetsTab(), QStringLiteral("Target AFR"));
    layout->addWidget(Tabs);

    auto* below = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    left->addWidget(BuildSamplesBox());
    left->addWidget(BuildViewBox());
    left->addWidget(BuildResultsBox());
    left->addStretch(1);
    below->addLayout(left);
    auto* right = new QVBoxLayout();
    right->addWidget(BuildFiltersBox());
    right->addStretch(1);
    below->addLayout(right);
    layout->addLayout(below);
}

QWidget* AfrAnalysisWindow::BuildSamplesBox() {
    auto* box = new QGroupBox(QStringLiteral("Samples"), this);
    auto* grid = new QGridLayout(box);
    StartButton = MakeButton(box, "StartButton", "&Start");
    PauseButton = MakeButton(box, "PauseButton", "&Pause");
    ClearButton = MakeButton(box, "ClearButton", "C&lear");
    OpenLogButton = MakeButton(box, "OpenLogButton", "&Open Log...");
    CurrentLogButton = MakeButton(box, "CurrentLogButton", "&Use the current log");
    SourceLabel = new QLabel(box);
    SourceLabel->setObjectName(QStringLiteral("SourceLabel"));
    SourceLabel->setWordWrap(true);
    grid->addWidget(new QLabel(QStringLiteral("Live:"), box), 0, 0);
    grid->addWidget(StartButton, 0, 1);
    grid->addWidget(PauseButton, 0, 2);
    grid->addWidget(ClearButton, 0, 3);
    grid->addWidget(OpenLogButton, 1, 0, 1, 2);
    grid->addWidget(CurrentLogButton, 1, 2, 1, 2);
    grid->addWidget(SourceLabel, 2, 0, 1, 4);
    connect(StartButton, &QPushButton::clicked, this, [this] { StartLive(); });
    connect(PauseButton, &QPushButton::clicked, this, [this] { PauseLive(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearSamples(); });
    connect(OpenLogButton, &QPushButton::clicked, this, [this] { OpenLog(); });
    connect(CurrentLogButton, &QPushButton::clicked, this, [this] { UseCurrentLog(); });
    return box;
}

QWidget* AfrAnalysisWindow::BuildViewBox() {
    auto* box = new QGroupBox(QStringLiteral("View"), this);
    auto* column = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (std::size_t i = 0; i < kViewSwitches.size(); ++i) {
        const ViewSwitch& entry = kViewSwitches[i];
        auto* button = new QRadioButton(QString::fromLatin1(entry.caption), box);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setChecked(entry.view == view_);
        group->addButton(button);
        column->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this, view = entry.view](bool checked) {
            if (checked) {
                SetView(view);
            }
        });
        ViewButtons[i] = button;
    }
    auto* threshold = new QHBoxLayout();
    threshold->addWidget(new QLabel(QStringLiteral("Confidence threshold (samples):"), box));
    ThresholdBox = new QSpinBox(box);
    ThresholdBox->setObjectName(QStringLiteral("ThresholdBox"));
    ThresholdBox->setRange(1, 1000000);
    ThresholdBox->setValue(analysis_.Threshold());
    threshold->addWidget(ThresholdBox);
    column->addLayout(threshold);
    connect(ThresholdBox, &QSpinBox::valueChanged, this,
            [this](int value) { SetThreshold(value); });
    return box;
}

QWidget* AfrAnalysisWindow::BuildFiltersBox() {
    auto* box = new QGroupBox(QStringLiteral("Filters (samples dropped)"), this);
    auto* column = new QVBoxLayout(box);
    for (const AfrFilter filter : kAfrFilters) {
        const auto index = static_cast<std::size_t>(filter);
        auto* check = new QCheckBox(box);
        check->setObjectName(QString::fromLatin1(kFilterNames[index]));
        check->setChecked(analysis_.Collector().Filters().On(filter));
        column->addWidget(check);
        connect(check, &QCheckBox::toggled, this,
                [this, filter](bool on) { SetFilter(filter, on); });
        FilterBoxes[index] = check;
    }
    return box;
}

QWidget* AfrAnalysisWindow::BuildResultsBox() {
    auto* box = new QGroupBox(QStringLiteral("Results"), this);
    auto* grid = new QGridLayout(box);
    SuggestedMapButton = MakeButton(box, "SuggestedMapButton", "Suggested &map");
    SuggestedMapButton->setToolTip(
        QStringLiteral("The map of the grids with each confident cell's value times measured / "
                       "target, in the map text window. Nothing is sent to the ECU."));
    ExportCsvButton = MakeButton(box, "ExportCsvButton", "&Export CSV...");
    SavePngButton = MakeButton(box, "SavePngButton", "Save P&NG...");
    CopyButton = MakeButton(box, "CopyButton", "&Copy");
    grid->addWidget(SuggestedMapButton, 0, 0, 1, 2);
    grid->addWidget(ExportCsvButton, 1, 0);
    grid->addWidget(SavePngButton, 1, 1);
    grid->addWidget(CopyButton, 2, 0, 1, 2);
    connect(SuggestedMapButton, &QPushButton::clicked, this, [this] { ShowSuggestedMap(); });
    connect(ExportCsvButton, &QPushButton::clicked, this, [this] { ExportCsv(); });
    connect(SavePngButton, &QPushButton::clicked, this, [this] { SavePng(); });
    connect(CopyButton, &QPushButton::clicked, this, [this] { CopyToClipboard(); });
    return box;
}

QWidget* AfrAnalysisWindow::BuildTargetsTab() {
    auto* page = new QWidget(Tabs);
    auto* column = new QVBoxLayout(page);
    TargetGrid = new QTableWidget(kAnalysisSize, kAnalysisSize, page);
    TargetGrid->setObjectName(QStringLiteral("TargetGrid"));
    TargetGrid->horizontalHeader()->setDefaultSectionSize(AfrHeatMap::kCellWidth);
    TargetGrid->verticalHeader()->setDefaultSectionSize(AfrHeatMap::kCellHeight - 8);
    // The target page as large as the heat map with the row of buttons under the table.
    TargetGrid->setMinimumSize(HeatMap->sizeHint().width(), HeatMap->sizeHint().height() - 40);
    column->addWidget(TargetGrid);
    auto* buttons = new QHBoxLayout();
    OpenTargetsButton = MakeButton(page, "OpenTargetsButton", "Open &Targets...");
    SaveTargetsButton = MakeButton(page, "SaveTargetsButton", "Save T&argets...");
    buttons->addWidget(OpenTargetsButton);
    buttons->addWidget(SaveTargetsButton);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(TargetGrid, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { TargetEdited(item); });
    connect(OpenTargetsButton, &QPushButton::clicked, this, [this] { OpenTargets(); });
    connect(SaveTargetsButton, &QPushButton::clicked, this, [this] { SaveTargets(); });
    return page;
}

void AfrAnalysisWindow::PlaceBesideMainWindow() {
    adjustSize();
    QWidget* main = context_.mainWindow;
    QScreen* screen = main != nullptr ? main->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect free = screen->availableGeometry();
    const QRect beside = main != nullptr ? main->frameGeometry() : QRect(free.topLeft(), QSize());
    const QSize own = frameGeometry().size();
    int left = beside.right() + 1 + kGap; // on the right of the main window
    if (left + own.width() > free.right() + 1) {
        left = beside.left() - kGap - own.width(); // else on its left
    }
    if (left < free.left()) {
        left = free.right() + 1 - own.width(); // else at the screen's right edge, over it
    }
    const int top = std::clamp(beside.top(), free.top(),
                               std::max(free.top(), free.bottom() + 1 - own.height()));
    move(std::max(left, free.left()), top);
}

} // namespace kv
