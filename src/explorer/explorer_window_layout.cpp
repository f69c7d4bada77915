// SPDX-License-Identifier: GPL-3.0-or-later
// Building "Korvadyne Log Explorer": the tabs of sources, filters and find on the left, the plot
// with its choices above it and its read-outs under it on the right.

#include "analysis/afr_analysis_window.h"
#include "explorer/explorer_window.h"
#include "ui/adapters/widget_look.h"
#include "ui/widgets/place_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <qcustomplot.h>

namespace kv {

namespace {

// Makes a push button owned by parent and gives it an object name, so each button can be looked up
// by that name rather than through the member pointer. The caption's ampersand marks the mnemonic
// key.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Adds one item per entry of kSampleFields and stores the field's integer value as the item data,
// so handlers read currentData() back into a SampleField rather than trusting the row. With
// withSource, a final "Source" item carries -1, which the colour handler turns into no colour
// field. BuildPlotArea selects rows by casting a field to int, which picks the right row only
// while each field's place in kSampleFields equals its value.
QComboBox* FieldBox(QWidget* parent, const char* name, bool withSource) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (SampleField field : kSampleFields) {
        box->addItem(Latin1(SampleFieldTitle(field)), static_cast<int>(field));
    }
    if (withSource) {
        box->addItem(QStringLiteral("Source"), -1);
    }
    // Narrow enough for the window beside the main window on a small screen.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With the policy above, the box's width comes from this length of 10 characters rather than
    // from the longest field title, so long titles are elided instead of widening the window.
    box->setMinimumContentsLength(10);
    return box;
}

} // namespace

// Lays out a horizontal splitter with the tabs on the left and the plot area on the right, and
// puts a message line under the splitter. The member widget pointers are assigned here or in the
// Build helpers it calls, and Redraw returns early while Plot is still null.
void LogExplorerWindow::BuildControls() {
    setObjectName(QStringLiteral("LogExplorer"));
    setWindowTitle(QString::fromLatin1(kLogExplorerCaption));
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    Tabs = new QTabWidget(splitter);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    Tabs->addTab(BuildSourcesTab(), QStringLiteral("Sources"));
    Tabs->addTab(BuildFiltersTab(), QStringLiteral("Filters"));
    Tabs->addTab(BuildFindTab(), QStringLiteral("Find"));
    splitter->addWidget(Tabs);
    splitter->addWidget(BuildPlotArea());
    // Only the plot side takes extra width when the window grows; the tabs keep their share,
    // starting at 300 of 1100 pixels.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 800});
    // Keeps the tabs usable however far the splitter is dragged towards them.
    Tabs->setMinimumWidth(240);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    // Stretch 1 lets the splitter take all spare height, so the message label keeps only the
    // height of its text.
    layout->addWidget(splitter, 1);
    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setWordWrap(true);
    // Messages are shown in dark red text under the whole window.
    MessageLabel->setStyleSheet(QStringLiteral("color: #b00000"));
    layout->addWidget(MessageLabel);
}

// SetSourceShown receives the list row as the source index, so the rows must stay in the same
// order as the sources they show.
QWidget* LogExplorerWindow::BuildSourcesTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    SourceList = new QListWidget(tab);
    SourceList->setObjectName(QStringLiteral("SourceList"));
    layout->addWidget(SourceList, 1);
    auto* buttons = new QGridLayout;
    OpenLogsButton = Button(tab, "OpenLogsButton", "Open &Logs...");
    OpenFolderButton = Button(tab, "OpenFolderButton", "Open &Folder...");
    CurrentLogButton = Button(tab, "CurrentLogButton", "&Current Log");
    DriveButton = Button(tab, "DriveButton", "Recorded &Drive...");
    RemoveButton = Button(tab, "RemoveButton", "&Remove");
    buttons->addWidget(OpenLogsButton, 0, 0);
    buttons->addWidget(OpenFolderButton, 0, 1);
    buttons->addWidget(CurrentLogButton, 1, 0);
    buttons->addWidget(DriveButton, 1, 1);
    buttons->addWidget(RemoveButton, 2, 0);
    layout->addLayout(buttons);
    // chooseLogFiles and chooseFolder are optional callbacks in context_; when one is unset, its
    // button does nothing. Both dialogs start in fileFolder_.
    connect(OpenLogsButton, &QPushButton::clicked, this, [this] {
        if (context_.chooseLogFiles) {
            AddLogFiles(context_.chooseLogFiles(fileFolder_));
        }
    });
    connect(OpenFolderButton, &QPushButton::clicked, this, [this] {
        if (context_.chooseFolder) {
            const std::string folder = context_.chooseFolder(fileFolder_);
            // An empty path is taken as no choice, so nothing is added.
            if (!folder.empty()) {
                AddFolder(folder);
            }
        }
    });
    connect(CurrentLogButton, &QPushButton::clicked, this, [this] { AddCurrentLog(); });
    connect(DriveButton, &QPushButton::clicked, this, [this] { AddDriveSource(); });
    connect(RemoveButton, &QPushButton::clicked, this, [this] { RemoveSelectedSource(); });
    // itemChanged also fires when the list is filled or its check marks are set while refreshing_
    // is true; ignoring those keeps a refresh from being read back as the user showing or hiding a
    // source.
    connect(SourceList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!refreshing_) {
            SetSourceShown(static_cast<std::size_t>(SourceList->row(item)),
                           item->checkState() == Qt::Checked);
        }
    });
    return tab;
}

// The tab sits in a scroll area with widgetResizable set, so the contents follow the area's width
// and scroll only when taller than the tab.
QWidget* LogExplorerWindow::BuildFiltersTab() {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    ShownLabel = new QLabel(tab);
    ShownLabel->setObjectName(QStringLiteral("ShownLabel"));
    layout->addWidget(ShownLabel);
    AfrFiltersBox = new QCheckBox(QStringLiteral("The AFR analysis filters"), tab);
    AfrFiltersBox->setObjectName(QStringLiteral("AfrFiltersBox"));
    layout->addWidget(AfrFiltersBox);
    auto* afrGroup = new QWidget(tab);
    auto* afrLayout = new QVBoxLayout(afrGroup);
    // Indents the individual filter boxes by 16 pixels under the box that switches all of them.
    afrLayout->setContentsMargins(16, 0, 0, 0);
    afrLayout->setSpacing(1);
    // FilterBoxes holds kAfrFilterCount boxes, and each one gets a numbered object name. These
    // boxes and the master box below all report through FilterControlsChanged, so any single
    // toggle re-reads the whole set.
    for (std::size_t i = 0; i < kAfrFilterCount; ++i) {
        FilterBoxes[i] = new QCheckBox(afrGroup);
        FilterBoxes[i]->setObjectName(QStringLiteral("FilterBox%1").arg(i));
        afrLayout->addWidget(FilterBoxes[i]);
        connect(FilterBoxes[i], &QCheckBox::toggled, this, [this] { FilterControlsChanged(); });
    }
    layout->addWidget(afrGroup);
    connect(AfrFiltersBox, &QCheckBox::toggled, this, [this] { FilterControlsChanged(); });

    auto* conditions = new QGroupBox(QStringLiteral("Conditions (all must hold)"), tab);
    auto* c = new QGridLayout(conditions);
    ConditionFieldBox = FieldBox(conditions, "ConditionFieldBox", false);
    ConditionComparisonBox = new QComboBox(conditions);
    ConditionComparisonBox->setObjectName(QStringLiteral("ConditionComparisonBox"));
    // Each comparison is stored with its enum value as item data, in the order of kComparisons.
    for (Comparison comparison : kComparisons) {
        ConditionComparisonBox->addItem(Latin1(std::string(ComparisonSign(comparison))),
                                        static_cast<int>(comparison));
    }
    // Index 5 is the sixth entry of kComparisons; reordering that list changes the default
    // comparison.
    ConditionComparisonBox->setCurrentIndex(5); // ">"
    ConditionValueBox = new QDoubleSpinBox(conditions);
    ConditionValueBox->setObjectName(QStringLiteral("ConditionValueBox"));
    // Condition values run from -100000 to 100000 with two decimals, e.g. 14.70.
    ConditionValueBox->setRange(-100000, 100000);
    ConditionValueBox->setDecimals(2);
    AddConditionButton = Button(conditions, "AddConditionButton", "&Add");
    RemoveConditionButton = Button(conditions, "RemoveConditionButton", "Re&move");
    ConditionList = new QListWidget(conditions);
    ConditionList->setObjectName(QStringLiteral("ConditionList"));
    c->addWidget(ConditionFieldBox, 0, 0);
    c->addWidget(ConditionComparisonBox, 0, 1);
    c->addWidget(ConditionValueBox, 0, 2);
    c->addWidget(AddConditionButton, 1, 0);
    c->addWidget(RemoveConditionButton, 1, 1);
    // The condition list takes row 2 and spans all three columns under the editors and buttons.
    c->addWidget(ConditionList, 2, 0, 1, 3);
    // Stretch 1 gives the condition group, and so its list, the spare height of the tab.
    layout->addWidget(conditions, 1);
    connect(AddConditionButton, &QPushButton::clicked, this, [this] { AddCondition(); });
    connect(RemoveConditionButton, &QPushButton::clicked, this, [this] { RemoveCondition(); });
    area->setWidget(tab);
    return area;
}

QWidget* LogExplorerWindow::BuildFindTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* note = new QLabel(
        QStringLiteral(
            "The stretches of consecutive records that pass the filters and conditions."),
        tab);
    note->setWordWrap(true);
    layout->addWidget(note);
    FindButton = Button(tab, "FindButton", "F&ind");
    layout->addWidget(FindButton);
    FindLabel = new QLabel(tab);
    FindLabel->setObjectName(QStringLiteral("FindLabel"));
    layout->addWidget(FindLabel);
    // The table starts with no rows. It is read-only and selects a single whole row, so
    // currentRow() names exactly one stretch or is -1.
    StretchTable = new QTableWidget(0, 4, tab);
    StretchTable->setObjectName(QStringLiteral("StretchTable"));
    StretchTable->setHorizontalHeaderLabels({QStringLiteral("Source"), QStringLiteral("First"),
                                             QStringLiteral("Last"), QStringLiteral("Length")});
    StretchTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    StretchTable->setSelectionMode(QAbstractItemView::SingleSelection);
    StretchTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StretchTable->verticalHeader()->hide();
    // Only the Source column stretches; First, Last and Length keep their default widths.
    StretchTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(StretchTable, 1);
    OpenStretchButton = Button(tab, "OpenStretchButton", "&Open in the Logger");
    layout->addWidget(OpenStretchButton);
    connect(FindButton, &QPushButton::clicked, this, [this] { Find(); });
    connect(OpenStretchButton, &QPushButton::clicked, this, [this] {
        // currentRow() is -1 when nothing is selected, so the button then opens nothing. A
        // double-click passes its row directly.
        const int row = StretchTable->currentRow();
        if (row >= 0) {
            OpenStretch(static_cast<std::size_t>(row));
        }
    });
    connect(StretchTable, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { OpenStretch(static_cast<std::size_t>(row)); });
    return tab;
}

QWidget* LogExplorerWindow::BuildPlotArea() {
    auto* area = new QWidget;
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* choices = new QGridLayout;
    ScatterButton = new QRadioButton(QStringLiteral("&Scatter"), area);
    ScatterButton->setObjectName(QStringLiteral("ScatterButton"));
    // Scatter starts as the checked view. The two radio buttons share a parent and are
    // auto-exclusive, so a switch emits toggled(false) on one and toggled(true) on the other. The
    // handlers act only on true, so SetView runs once per switch.
    ScatterButton->setChecked(true);
    HistogramButton = new QRadioButton(QStringLiteral("&Histogram"), area);
    HistogramButton->setObjectName(QStringLiteral("HistogramButton"));
    XBox = FieldBox(area, "XBox", false);
    YBox = FieldBox(area, "YBox", false);
    ColourBox = FieldBox(area, "ColourBox", true);
    // The selections are set from the current state before any handler is connected further down,
    // so filling the controls triggers no SetAxes, SetColourField or SetHistogramField calls.
    XBox->setCurrentIndex(static_cast<int>(x_));
    YBox->setCurrentIndex(static_cast<int>(y_));
    ColourBox->setCurrentIndex(static_cast<int>(*colour_));
    MapGridBox = new QCheckBox(QStringLiteral("Map &grid"), area);
    MapGridBox->setObjectName(QStringLiteral("MapGridBox"));
    HistogramBox = FieldBox(area, "HistogramBox", false);
    HistogramBox->setCurrentIndex(static_cast<int>(histogramField_));
    BinsBox = new QSpinBox(area);
    BinsBox->setObjectName(QStringLiteral("BinsBox"));
    // The bin count is limited to 2 through 500 and starts at bins_.
    BinsBox->setRange(2, 500);
    BinsBox->setValue(bins_);
    ResetButton = Button(area, "ResetButton", "Rese&t View");
    ExportPictureButton = Button(area, "ExportPictureButton", "Save &Picture...");
    ExportCsvButton = Button(area, "ExportCsvButton", "Save CS&V...");
    choices->addWidget(ScatterButton, 0, 0);
    choices->addWidget(new QLabel(QStringLiteral("X"), area), 0, 1);
    choices->addWidget(XBox, 0, 2);
    choices->addWidget(new QLabel(QStringLiteral("Y"), area), 0, 3);
    choices->addWidget(YBox, 0, 4);
    choices->addWidget(new QLabel(QStringLiteral("Colour"), area), 1, 1);
    choices->addWidget(ColourBox, 1, 2);
    choices->addWidget(MapGridBox, 1, 4);
    choices->addWidget(HistogramButton, 2, 0);
    choices->addWidget(new QLabel(QStringLiteral("Field"), area), 2, 1);
    choices->addWidget(HistogramBox, 2, 2);
    choices->addWidget(new QLabel(QStringLiteral("Bins"), area), 2, 3);
    choices->addWidget(BinsBox, 2, 4);
    // Only the columns holding the field boxes, 2 and 4, take spare width; the labels and radio
    // buttons stay narrow.
    choices->setColumnStretch(2, 1);
    choices->setColumnStretch(4, 1);
    auto* exports = new QHBoxLayout;
    exports->addWidget(ResetButton);
    exports->addStretch(1);
    exports->addWidget(ExportPictureButton);
    exports->addWidget(ExportCsvButton);
    // The reset and export buttons share row 3 and span all five columns, with the stretch pushing
    // the exports to the right.
    choices->addLayout(exports, 3, 0, 1, 5);
    layout->addLayout(choices);

    Plot = new QCustomPlot(area);
    Plot->setObjectName(QStringLiteral("Plot"));
    // Drag and the mouse wheel change the axis ranges directly; ResetZoom restores a fitted view.
    Plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    Plot->setMinimumSize(360, 260);
    // Drawing without antialiasing while dragging, fast polylines and cached tick labels keep
    // large scatters responsive.
    Plot->setNoAntialiasingOnDrag(true);
    // Graphs are not added to the legend, which the draw functions keep hidden.
    Plot->setAutoAddPlottableToLegend(false);
    Plot->setPlottingHints(QCP::phFastPolylines | QCP::phCacheLabels);
    layout->addWidget(Plot, 1);
    HoverLabel = new QLabel(area);
    HoverLabel->setObjectName(QStringLiteral("HoverLabel"));
    layout->addWidget(HoverLabel);
    StatsLabel = new QLabel(area);
    StatsLabel->setObjectName(QStringLiteral("StatsLabel"));
    layout->addWidget(StatsLabel);

    connect(ScatterButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            SetView(ExplorerView::Scatter);
        }
    });
    connect(HistogramButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            SetView(ExplorerView::Histogram);
        }
    });
    // One handler serves both axis boxes and reads both of them, so a change to either passes the
    // complete X and Y pair.
    const auto axesChanged = [this] {
        if (!refreshing_) {
            SetAxes(static_cast<SampleField>(XBox->currentData().toInt()),
                    static_cast<SampleField>(YBox->currentData().toInt()));
        }
    };
    connect(XBox, &QComboBox::currentIndexChanged, this, axesChanged);
    connect(YBox, &QComboBox::currentIndexChanged, this, axesChanged);
    connect(ColourBox, &QComboBox::currentIndexChanged, this, [this] {
        if (refreshing_) {
            return;
        }
        const int field = ColourBox->currentData().toInt();
        // -1, the "Source" item, becomes std::nullopt, meaning the points are coloured by source.
        SetColourField(field < 0 ? std::nullopt
                                 : std::optional<SampleField>(static_cast<SampleField>(field)));
    });
    // The grid needs no state of its own, because DrawMapGrid reads the check box on every redraw.
    connect(MapGridBox, &QCheckBox::toggled, this, [this] { Redraw(); });
    // The field box and the bin spin box share one handler, so SetHistogramField always gets both
    // current values.
    const auto histogramChanged = [this] {
        if (!refreshing_) {
            SetHistogramField(static_cast<SampleField>(HistogramBox->currentData().toInt()),
                              BinsBox->value());
        }
    };
    connect(HistogramBox, &QComboBox::currentIndexChanged, this, histogramChanged);
    connect(BinsBox, &QSpinBox::valueChanged, this, histogramChanged);
    connect(ResetButton, &QPushButton::clicked, this, [this] { ResetZoom(); });
    connect(ExportPictureButton, &QPushButton::clicked, this, [this] { ExportPicture(); });
    connect(ExportCsvButton, &QPushButton::clicked, this, [this] { ExportCsv(); });
    connect(Plot, &QCustomPlot::mouseMove, this,
            [this](QMouseEvent* event) { MouseMoved(event->position()); });
    return area;
}

QSize LogExplorerWindow::sizeHint() const {
    return {1100, 680};
}

void LogExplorerWindow::PlaceBesideMainWindow() {
    // Polishing first applies the style and font, so the sizes used for placing the window match
    // those it will show with.
    ensurePolished();
    kv::PlaceBesideMainWindow(*this, context_.mainWindow, sizeHint(), QSize(760, 520), 8);
}

} // namespace kv
