// SPDX-License-Identifier: GPL-3.0-or-later
// The map compare's controls: a source box for each map over its grid, the difference grid
// under map A and beside it the view switch, the counts, the chosen cell, the messages and the
// commands; and its place beside the main window.

#include "compare/map_compare_window.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace kv {

namespace {

// Pixel gap used for the window's margins and the spacing between its cells; sizeHint and
// PlaceBesideMainWindow reckon with the same value, so changing it keeps the three in step.
constexpr int kGap = 8;

// Auto-default is turned off so that, in a dialog, a button does not become the default that
// Return presses merely because it has focus.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Labels wrap and can be selected with the mouse so their text can be copied; a caller may turn
// wrapping back off, as the source labels do.
QLabel* MakeText(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// Lays the window out in three rows of two columns: the source boxes, then grids A and B, then the
// difference grid beside the results. Row 0 has no stretch, so the source boxes keep their natural
// height while rows 1 and 2 and both columns share any extra space equally.
void MapCompareWindow::BuildControls() {
    GridA = new CompareGrid(QStringLiteral("GridA"), this);
    GridB = new CompareGrid(QStringLiteral("GridB"), this);
    GridDifference = new CompareGrid(QStringLiteral("GridDifference"), this);
    // All three grids report a chosen cell to the one ChooseCell, so a click in any grid goes the
    // same way.
    for (CompareGrid* grid : {GridA, GridB, GridDifference}) {
        connect(grid, &CompareGrid::cellChosen, this,
                [this](CellPosition cell) { ChooseCell(cell); });
    }

    // Built with this as parent, the grid becomes the window's own layout.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(kGap, kGap, kGap, kGap);
    layout->setSpacing(kGap);
    layout->addWidget(BuildSourceBox(MapSide::A), 0, 0);
    layout->addWidget(BuildSourceBox(MapSide::B), 0, 1);
    layout->addWidget(GridA, 1, 0);
    layout->addWidget(GridB, 1, 1);
    layout->addWidget(GridDifference, 2, 0);
    layout->addWidget(BuildResultsBox(), 2, 1);
    layout->setRowStretch(1, 1);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
}

// The side becomes the index into the per-side arrays of buttons and labels; at() throws
// std::out_of_range if the index is past an array's end. Object names get the letter appended, for
// example "DumpButtonA".
QWidget* MapCompareWindow::BuildSourceBox(MapSide side) {
    const std::size_t i = static_cast<std::size_t>(side);
    const QString letter = side == MapSide::A ? QStringLiteral("A") : QStringLiteral("B");
    auto* box = new QGroupBox(QStringLiteral("Map ") + letter, this);
    box->setObjectName(QStringLiteral("SourceBox") + letter);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(6, 2, 6, 4);
    DumpButtons.at(i) =
        MakeButton(box, QStringLiteral("DumpButton") + letter, QStringLiteral("ECU dump"));
    FileButtons.at(i) =
        MakeButton(box, QStringLiteral("FileButton") + letter, QStringLiteral("Map file..."));
    SuggestedButtons.at(i) = MakeButton(box, QStringLiteral("SuggestedButton") + letter,
                                        QStringLiteral("AFR suggestion"));
    DumpButtons.at(i)->setToolTip(QStringLiteral("The last map dump received from the ECU"));
    FileButtons.at(i)->setToolTip(QStringLiteral("A map file (*.KVM) saved from View Maps"));
    SuggestedButtons.at(i)->setToolTip(
        QStringLiteral("The suggested map of the AFR analysis as it stands now"));
    SourceLabels.at(i) = MakeText(box, QStringLiteral("SourceLabel") + letter);
    // With no wrapping and an Ignored horizontal policy, a long source name cannot widen the box;
    // it is clipped to whatever the buttons leave, which is all of it because of the stretch of 1
    // below.
    SourceLabels.at(i)->setWordWrap(false);
    SourceLabels.at(i)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(DumpButtons.at(i));
    row->addWidget(FileButtons.at(i));
    row->addWidget(SuggestedButtons.at(i));
    row->addWidget(SourceLabels.at(i), 1);
    // Each lambda captures the side by value, so the three handlers of box A always act on A and
    // those of box B on B.
    connect(DumpButtons.at(i), &QPushButton::clicked, this, [this, side] { UseEcuDump(side); });
    connect(FileButtons.at(i), &QPushButton::clicked, this, [this, side] { UseMapFile(side); });
    connect(SuggestedButtons.at(i), &QPushButton::clicked, this,
            [this, side] { UseSuggestedMap(side); });
    return box;
}

// Zero margins keep the results column flush with the edges of its layout cell, level with the
// difference grid beside it.
QWidget* MapCompareWindow::BuildResultsBox() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("ResultsBox"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);

    auto* views = new QGroupBox(QStringLiteral("Difference shown"), box);
    auto* viewRow = new QHBoxLayout(views);
    // The ampersands give Alt mnemonics. Difference is checked before the toggled handlers are
    // connected, so building the box calls no SetView.
    DifferenceButton = new QRadioButton(QStringLiteral("&B - A"), views);
    DifferenceButton->setObjectName(QStringLiteral("DifferenceButton"));
    PercentButton = new QRadioButton(QStringLiteral("B - A in &% of A"), views);
    PercentButton->setObjectName(QStringLiteral("PercentButton"));
    DifferenceButton->setChecked(true);
    // The group makes the two radio buttons exclusive explicitly.
    auto* group = new QButtonGroup(views);
    group->addButton(DifferenceButton);
    group->addButton(PercentButton);
    viewRow->addWidget(DifferenceButton);
    viewRow->addWidget(PercentButton);
    viewRow->addStretch(1);
    // toggled fires for the button being unchecked as well as the one being checked; acting only
    // when on is true gives one SetView per switch.
    connect(DifferenceButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            SetView(ChangeView::Difference);
        }
    });
    connect(PercentButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            SetView(ChangeView::Percent);
        }
    });
    column->addWidget(views);

    CountLabel = MakeText(box, QStringLiteral("CountLabel"));
    QFont strong = CountLabel->font();
    strong.setBold(true);
    CountLabel->setFont(strong);
    LargestLabel = MakeText(box, QStringLiteral("LargestLabel"));
    CellLabel = MakeText(box, QStringLiteral("CellLabel"));
    // The message label starts hidden and is drawn in red.
    MessageLabel = MakeText(box, QStringLiteral("MessageLabel"));
    MessageLabel->setStyleSheet(QStringLiteral("color: #b00000;"));
    MessageLabel->hide();
    column->addWidget(CountLabel);
    column->addWidget(LargestLabel);
    column->addWidget(CellLabel);
    column->addWidget(MessageLabel);
    // The stretch pushes the command buttons to the bottom of the column.
    column->addStretch(1);

    // Created without a parent; addLayout below takes it into the column.
    auto* commands = new QGridLayout;
    ExportCsvButton =
        MakeButton(box, QStringLiteral("ExportCsvButton"), QStringLiteral("Export &CSV..."));
    SavePngButton =
        MakeButton(box, QStringLiteral("SavePngButton"), QStringLiteral("Save P&NG..."));
    PrintButton = MakeButton(box, QStringLiteral("PrintButton"), QStringLiteral("&Print..."));
    CloseButton = MakeButton(box, QStringLiteral("CloseButton"), QStringLiteral("Cl&ose"));
    commands->addWidget(ExportCsvButton, 0, 0);
    commands->addWidget(SavePngButton, 0, 1);
    commands->addWidget(PrintButton, 1, 0);
    commands->addWidget(CloseButton, 1, 1);
    column->addLayout(commands);
    connect(ExportCsvButton, &QPushButton::clicked, this, [this] { ExportCsv(); });
    connect(SavePngButton, &QPushButton::clicked, this, [this] { SavePng(); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { Print(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    return box;
}

// Width is two grids plus three gaps (two margins and one spacing); height is two grids, the
// legend, a fixed 70 and four gaps (two margins and two row spacings). With a 400 x 300 grid the
// width is 800 + 24 = 824. GridA's hint stands for every grid, so this needs BuildControls to have
// run.
QSize MapCompareWindow::sizeHint() const {
    const QSize grid = GridA->sizeHint();
    return {2 * grid.width() + 3 * kGap,
            2 * grid.height() + CompareGrid::kLegendHeight + 70 + 4 * kGap};
}

// Uses the main window's screen, or the primary screen without one; with no screen at all it
// returns and leaves the window where it is.
void MapCompareWindow::PlaceBesideMainWindow() {
    QWidget* main = context_.mainWindow;
    QScreen* screen = main != nullptr ? main->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    // Polishing first lets the style settle the size hints before they are measured.
    ensurePolished();
    const QRect free = screen->availableGeometry();
    // Frame size minus client size gives the room taken by the title bar and borders.
    const QSize frame = frameGeometry().size() - size();
    // The wanted size is capped to the free area minus the frame, but never shrinks below the
    // minimum hint, which is capped the same way.
    const QSize wanted = sizeHint().boundedTo(free.size() - frame);
    const QSize least = minimumSizeHint().boundedTo(free.size() - frame);
    const QSize size = wanted.expandedTo(least);
    // Without a main window the reference is an empty rectangle at the free area's top-left, whose
    // right() is one left of it; the right-side branch then puts the window kGap inside the
    // screen's left edge.
    const QRect beside = main != nullptr ? main->frameGeometry() : QRect(free.topLeft(), QSize());
    const int outer = size.width() + frame.width();
    // Aligns with the main window's top, pulled up so the bottom stays on screen; the outer max
    // keeps the upper bound at or above free.top(), which std::clamp requires when the window is
    // taller than the free area.
    const int top =
        std::clamp(beside.top(), free.top(),
                   std::max(free.top(), free.bottom() + 1 - size.height() - frame.height()));
    int left = 0;
    // QRect::right() is left + width - 1, hence the + 1. Example: free area 0..1919, main right
    // edge 1199, outer width 700: 1919 - 1199 - 8 = 712 fits, so left = 1208 and the frame ends at
    // 1907.
    if (free.right() - beside.right() - kGap >= outer) {
        left = beside.right() + 1 + kGap; // room on the right
    } else if (beside.left() - kGap - free.left() >= outer) {
        left = beside.left() - kGap - outer; // room on the left
    } else {
        // No room beside it: at the screen's edge on the roomier side.
        const bool right = free.right() - beside.right() >= beside.left() - free.left();
        left = right ? free.right() + 1 - outer : free.left();
    }
    // Resizing before moving places the final size at the reckoned position.
    resize(size);
    move(left, top);
}

} // namespace kv
