// SPDX-License-Identifier: GPL-3.0-or-later
// Building the AFR analysis window: the heat map and target table on tabs at the top; below
// them, in an area that scrolls where the window is small, the commands, view switches and
// results and the filters with their limits. A splitter shares the height between them. The
// window stays about as narrow as the heat map, so that it fits beside the main window.

#include "analysis/afr_analysis_window.h"
#include "analysis/afr_heat_map.h"
#include "ui/widgets/place_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kv {

namespace {

// The "&" in a caption marks its Alt-key letter, as in "&Start".
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// One radio button of the View box: the view it selects, its object name and its caption.
struct ViewSwitch {
    AfrView view;
    const char* name;
    const char* caption;
};

// The order of these entries is the order of ViewButtons, which BuildViewBox fills by the same
// index.
constexpr std::array<ViewSwitch, 4> kViewSwitches = {{
    {AfrView::Measured, "ViewMeasured", "Measured AFR"},
    {AfrView::Deviation, "ViewDeviation", "Deviation from target (AFR)"},
    {AfrView::ChangePercent, "ViewChange", "Suggested fuel change %"},
    {AfrView::Count, "ViewCount", "Sample count"},
}};

// BuildFiltersBox looks names up by static_cast<size_t>(filter), so each name must sit at its
// filter's index.
constexpr const char* kFilterNames[kAfrFilterCount] = {
    "FilterNotEngineCell", "FilterDecel",      "FilterRevLimit", "FilterRpmCut",
    "FilterBoostCut",      "FilterPumps",      "FilterOverrun",  "FilterLimiter",
    "FilterColdWater",     "FilterNotANumber", "FilterAfrBand",  "FilterCellSettled"};

// Height of the controls area when the window opens, and the least it keeps.
constexpr int kControlsHeight = 230;
constexpr int kMinControlsHeight = 90;

// The range is set before the value so that the value is not clamped to the spin box's default
// range of 0 to 99. For example, an rpm limit of 4000 survives.
QSpinBox* MakeSpinBox(QWidget* parent, const char* name, int low, int high, int step, int value,
                      const char* suffix) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setValue(value);
    box->setSuffix(QString::fromLatin1(suffix));
    return box;
}

// Shows and reads its number with a point in every locale.
QDoubleSpinBox* MakeDoubleBox(QWidget* parent, const char* name, double low, double high,
                              double step, double value, const char* suffix) {
    // One decimal shows a value such as 14.7 exactly. The range is set before the value for the
    // same reason as in MakeSpinBox.
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setLocale(QLocale::c());
    box->setDecimals(1);
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setValue(value);
    box->setSuffix(QString::fromLatin1(suffix));
    return box;
}

// Pixels between the main window's frame and this one's.
constexpr int kGap = 8;

} // namespace

void AfrAnalysisWindow::BuildControls() {
    // The window's own layout: the splitter takes all spare height (stretch 1), and the message
    // line under it takes only what it needs.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    // Neither pane can be dragged down to nothing, so the heat map and the controls both stay
    // reachable.
    Splitter->setChildrenCollapsible(false);

    Tabs = new QTabWidget(Splitter);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    HeatMap = new AfrHeatMap(Tabs);
    Tabs->addTab(HeatMap, QStringLiteral("Heat map"));
    Tabs->addTab(BuildTargetsTab(), QStringLiteral("Target AFR"));
    Splitter->addWidget(Tabs);

    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    auto* controls = new QWidget();
    controls->setObjectName(QStringLiteral("Controls"));
    // One column, as narrow as the heat map: the area scrolls up and down, never sideways.
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(BuildSamplesBox());
    column->addWidget(BuildResultsBox());
    column->addWidget(BuildViewBox());
    column->addWidget(BuildFiltersBox());
    column->addWidget(BuildFilterLimitsBox());
    column->addStretch(1);
    ControlsArea = new QScrollArea(Splitter);
    ControlsArea->setObjectName(QStringLiteral("ControlsArea"));
    ControlsArea->setWidget(controls);
    // A resizable widget takes the area's width, so with the horizontal bar off, the column
    // narrows with the window instead of scrolling sideways.
    ControlsArea->setWidgetResizable(true);
    ControlsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // However far the splitter is dragged up, a strip of controls at least kMinControlsHeight high
    // is kept.
    ControlsArea->setMinimumHeight(kMinControlsHeight);
    ControlsArea->setFrameShape(QFrame::NoFrame);
    Splitter->addWidget(ControlsArea);
    // When the window is resized, the tabs' pane takes the change and the controls keep their
    // height.
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    layout->addWidget(Splitter, 1);

    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setWordWrap(true);
    MessageLabel->setStyleSheet(QStringLiteral("color: #b00000;"));
    // Its width is ignored, so a long message wraps instead of widening the window.
    MessageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // It starts hidden, so an empty message line takes no space.
    MessageLabel->hide();
    layout->addWidget(MessageLabel);
}

// The heat map's hint grown by 24 pixels across and by 40 plus kControlsHeight down; a 400×300
// heat map gives 424×570.
QSize AfrAnalysisWindow::sizeHint() const {
    const QSize map = HeatMap->sizeHint();
    return {map.width() + 24, map.height() + 40 + kControlsHeight};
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
    // As with MessageLabel, the text's width is ignored, so a long source name wraps.
    SourceLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid->addWidget(new QLabel(QStringLiteral("Live:"), box), 0, 0);
    grid->addWidget(StartButton, 0, 1);
    grid->addWidget(PauseButton, 0, 2);
    grid->addWidget(ClearButton, 0, 3);
    // Each log button spans two of the four columns used by the row above.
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
        // The button for the current view is checked before being connected, so building the box
        // does not call SetView.
        button->setChecked(entry.view == view_);
        group->addButton(button);
        column->addWidget(button);
        // Only the button turned on acts; the one the group turns off also emits toggled, with
        // false.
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
    // A cell needs at least one sample. The box opens at the analysis's current threshold and is
    // connected only afterwards.
    ThresholdBox->setRange(1, 1000000);
    ThresholdBox->setValue(analysis_.Threshold());
    threshold->addWidget(ThresholdBox);
    column->addLayout(threshold);
    connect(ThresholdBox, &QSpinBox::valueChanged, this,
            [this](int value) { SetThreshold(value); });
    auto* deadBand = new QHBoxLayout();
    deadBand->addWidget(new QLabel(QStringLiteral("Dead band (unchanged within):"), box));
    DeadBandBox = MakeDoubleBox(box, "DeadBandBox", 0, 20, 0.5, analysis_.DeadBand(), " %");
    DeadBandBox->setPrefix(QString(QChar(0xB1)));
    deadBand->addWidget(DeadBandBox);
    column->addLayout(deadBand);
    connect(DeadBandBox, &QDoubleSpinBox::valueChanged, this,
            [this](double value) { SetDeadBand(value); });
    return box;
}

QWidget* AfrAnalysisWindow::BuildFiltersBox() {
    auto* box = new QGroupBox(QStringLiteral("Filters (samples dropped)"), this);
    auto* column = new QVBoxLayout(box);
    // One box per filter in kAfrFilters, named and stored at the filter's index. It is given no
    // caption here and is checked before being connected.
    for (const AfrFilter filter : kAfrFilters) {
        const auto index = static_cast<std::size_t>(filter);
        auto* check = new QCheckBox(box);
        check->setObjectName(QString::fromLatin1(kFilterNames[index]));
        check->setChecked(analysis_.Filters().On(filter));
        column->addWidget(check);
        connect(check, &QCheckBox::toggled, this,
                [this, filter](bool on) { SetFilter(filter, on); });
        FilterBoxes[index] = check;
    }
    return box;
}

QWidget* AfrAnalysisWindow::BuildFilterLimitsBox() {
    auto* box = new QGroupBox(QStringLiteral("Filter limits"), this);
    auto* form = new QFormLayout(box);
    // The limit boxes open at the analysis's current filter settings.
    const AfrFilterSettings& s = analysis_.Filters();
    OverrunTpsBox = MakeSpinBox(box, "OverrunTpsBox", 0, 20, 1, s.overrunTps, " %");
    OverrunRpmBox = MakeSpinBox(box, "OverrunRpmBox", 0, 20000, 100, s.overrunRpm, " rpm");
    LimiterMarginBox = MakeSpinBox(box, "LimiterMarginBox", 0, 60, 1, s.limiterMargin, " %");
    AfrLowBox = MakeDoubleBox(box, "AfrLowBox", 5, 25, 0.1, s.afrLow, "");
    AfrHighBox = MakeDoubleBox(box, "AfrHighBox", 5, 25, 0.1, s.afrHigh, "");
    MinWaterBox = MakeSpinBox(box, "MinWaterBox", -40, 130, 1, s.minWater, "\xB0 C");
    MinWaterBox->setSuffix(QString::fromLatin1("\xB0 C"));
    SettleBox = MakeSpinBox(box, "SettleBox", 0, 50, 1, s.settleFrames, "");
    form->addRow(QStringLiteral("Overrun: T.P.S. up to"), OverrunTpsBox);
    form->addRow(QStringLiteral("Overrun: above"), OverrunRpmBox);
    form->addRow(QStringLiteral("Limiter: below the top by"), LimiterMarginBox);
    form->addRow(QStringLiteral("AFR band from"), AfrLowBox);
    form->addRow(QStringLiteral("AFR band to"), AfrHighBox);
    form->addRow(QStringLiteral("Warm from"), MinWaterBox);
    form->addRow(QStringLiteral("Frames to settle"), SettleBox);
    // All seven limit boxes share one handler that ignores the new value, whichever box changed.
    for (QSpinBox* spin :
         {OverrunTpsBox, OverrunRpmBox, LimiterMarginBox, MinWaterBox, SettleBox}) {
        connect(spin, &QSpinBox::valueChanged, this, [this] { SetFilterLimits(); });
    }
    for (QDoubleSpinBox* spin : {AfrLowBox, AfrHighBox}) {
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this] { SetFilterLimits(); });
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
    // A kAnalysisSize by kAnalysisSize table whose rows and columns stretch to share its size.
    TargetGrid = new QTableWidget(kAnalysisSize, kAnalysisSize, page);
    TargetGrid->setObjectName(QStringLiteral("TargetGrid"));
    // The columns and rows share the table's size, as the heat map's cells do.
    TargetGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    TargetGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Small enough a font that "14.7" and "20psi" show whole in the narrowest cells.
    QFont small = TargetGrid->font();
    small.setPixelSize(10);
    TargetGrid->setFont(small);
    QFont smaller = small;
    smaller.setPixelSize(8); // the load labels are a character longer than the values
    TargetGrid->horizontalHeader()->setFont(smaller);
    TargetGrid->verticalHeader()->setFont(small);
    TargetGrid->setTextElideMode(Qt::ElideNone);
    TargetGrid->setWordWrap(false);
    TargetGrid->setStyleSheet(QStringLiteral("QTableView::item { padding: 0px; }"
                                             "QHeaderView::section { padding: 0px; }"));
    TargetGrid->horizontalHeader()->setMinimumSectionSize(AfrHeatMap::kMinCellWidth - 4);
    TargetGrid->verticalHeader()->setMinimumSectionSize(AfrHeatMap::kMinCellHeight);
    // A tiny minimum keeps the table's own minimum from raising the window's.
    TargetGrid->setMinimumSize(8, 8);
    column->addWidget(TargetGrid);
    auto* buttons = new QHBoxLayout();
    OpenTargetsButton = MakeButton(page, "OpenTargetsButton", "Open &Targets...");
    SaveTargetsButton = MakeButton(page, "SaveTargetsButton", "Save T&argets...");
    buttons->addWidget(OpenTargetsButton);
    buttons->addWidget(SaveTargetsButton);
    buttons->addStretch(1);
    column->addLayout(buttons);
    // QTableWidget emits itemChanged for changes made in code as well as for typed edits, so
    // filling the table also reaches TargetEdited.
    connect(TargetGrid, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { TargetEdited(item); });
    connect(OpenTargetsButton, &QPushButton::clicked, this, [this] { OpenTargets(); });
    connect(SaveTargetsButton, &QPushButton::clicked, this, [this] { SaveTargets(); });
    return page;
}

void AfrAnalysisWindow::PlaceBesideMainWindow() {
    // Polishing first applies the style, so sizeHint and minimumSizeHint already reflect the final
    // fonts and margins when the window is placed.
    ensurePolished();
    // The kv:: qualifier calls the free function of place_window.h rather than this member of the
    // same name.
    kv::PlaceBesideMainWindow(*this, context_.mainWindow, sizeHint(), minimumSizeHint(), kGap);
}

} // namespace kv
