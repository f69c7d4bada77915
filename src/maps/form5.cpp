// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/form5.h"

#include "core/picture_format.h"
#include "shell/window_slot.h"
#include "ui/adapters/resize_keeper.h"
#include "ui/adapters/twips.h"
#include "ui/adapters/widget_look.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/look.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace kv {

namespace {

// Every button gets the same 12-point bold font; the hint button's font is replaced after it is
// made.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, Twips where) {
    auto* button = new QPushButton(caption, parent);
    Place(button, name, where);
    button->setFont(look::TextFont(12, true));
    return button;
}

// Black, centred text with no background colour of its own.
QLabel* MakeTitle(QWidget* parent, const QString& name, const QString& caption, Twips where) {
    return MakeLabel(parent, name, caption, where,
                     {look::TextFont(12, true), {}, look::kBlack, Qt::AlignCenter});
}

// The read-outs start empty: white on blue, 15-point bold, centred.
QLabel* MakeReadout(QWidget* parent, const QString& name, Twips where) {
    return MakeLabel(parent, name, {}, where,
                     {look::TextFont(15, true), look::kWhite, look::kBlue, Qt::AlignCenter, true});
}

} // namespace

// The chart is made before BuildControls, which places its widget.
Form5::Form5(ConsoleState& state, MainWindowAccess& mainWindow, const MapChartFactory& makeChart,
             QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Korvadyne 3D Chart"));
    resize(TwipsRect(0, 0, kClientWidthTwips, kClientHeightTwips).size());
    chart_ = makeChart(this);
    BuildControls();
    resizer_ = new ResizeKeeper(this, size());
    // A point choice runs both handlers in order: SeriesSelected fills RPM and blanks LOAD and
    // VALUE, then PointSelected fills those two, so all three read-outs end up filled.
    chart_->onPointChosen = [this](int column, int row) {
        MSChart1_SeriesSelected(column);
        MSChart1_PointSelected(column, row);
    };
}

Form5::~Form5() = default;

void Form5::BuildControls() {
    Place(chart_->widget(), QStringLiteral("MSChart1"), {120, 120, 8640, 7440});

    // A right-hand column at 8880 twips, 3000 wide; half-width buttons pair up, the right one at
    // 8880 + 3000 - 1440 = 10440, leaving 120 twips after the left one, which ends at 10320.
    constexpr int kLeft = 8880;
    constexpr int kWidth = 3000;
    constexpr int kHalf = 1440;
    MakeTitle(this, QStringLiteral("TypeTitle"), QStringLiteral("CHART  Type"),
              {kLeft, 120, kWidth, 300});
    Command2 = MakeButton(this, QStringLiteral("Command2"), QStringLiteral("&Line"),
                          {kLeft, 480, kHalf, 450});
    Command3 = MakeButton(this, QStringLiteral("Command3"), QStringLiteral("&Bar"),
                          {kLeft + kWidth - kHalf, 480, kHalf, 450});
    Command4 = MakeButton(this, QStringLiteral("Command4"), QStringLiteral("&Area"),
                          {kLeft, 1005, kHalf, 450});
    Command5 = MakeButton(this, QStringLiteral("Command5"), QStringLiteral("&Step"),
                          {kLeft + kWidth - kHalf, 1005, kHalf, 450});
    Command8 = MakeButton(this, QStringLiteral("Command8"), QStringLiteral("&Rotate Chart"),
                          {kLeft, 1680, kWidth, 450});
    Command7 = MakeButton(this, QStringLiteral("Command7"), QStringLiteral("&Elevate Chart"),
                          {kLeft, 2205, kWidth, 450});
    Command6 = MakeButton(this, QStringLiteral("Command6"), QStringLiteral("Reset &Chart"),
                          {kLeft, 2730, kWidth, 450});

    MakeTitle(this, QStringLiteral("RpmTitle"), QStringLiteral("RPM"), {kLeft, 3480, kWidth, 300});
    Label1 = MakeReadout(this, QStringLiteral("Label1"), {kLeft, 3780, kWidth, 480});
    MakeTitle(this, QStringLiteral("LoadTitle"), QStringLiteral("LOAD"),
              {kLeft, 4440, kWidth, 300});
    Label2 = MakeReadout(this, QStringLiteral("Label2"), {kLeft, 4740, kWidth, 480});
    MakeTitle(this, QStringLiteral("ValueTitle"), QStringLiteral("VALUE"),
              {kLeft, 5400, kWidth, 300});
    Label3 = MakeReadout(this, QStringLiteral("Label3"), {kLeft, 5700, kWidth, 480});

    // The hint spans the chart's width under it; a click on it resets the view (Command9_Click).
    Command9 =
        MakeButton(this, QStringLiteral("Command9"),
                   QStringLiteral("Hold (CTRL) and Mouse button down to move 3D Chart around"),
                   {120, 7680, 8640, 480});
    // A smaller, non-bold font than the other buttons, for the long hint.
    Command9->setFont(look::TextFont(11, false));
    Command1 = MakeButton(this, QStringLiteral("Command1"), QStringLiteral("E&xit 3D Chart"),
                          {kLeft, 7680, kWidth, 480});

    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

// An empty MapChartData puts zeros and the empty column labels in the chart, so without a ready
// dump no earlier grid stays on show.
void Form5::Form_Load() {
    // The chart is made ready before the window shows, so its first frame is the map.
    chart_->setData(MapChartData{});
    if (state_.receiver.MapDumpReady) {
        FillMapChart(*chart_, state_);
    }
    // The chart opens as a line chart at the start angles, with empty read-outs.
    SetChartType(MapChartType::Line);
    ResetView();
    OpenSecondaryWindow(*this, mainWindow_);
    Command1->setFocus();
}

// The last return is reached only for a value outside the four types.
QPushButton* Form5::TypeButton(MapChartType type) const {
    switch (type) {
    case MapChartType::Line:
        return Command2;
    case MapChartType::Bar:
        return Command3;
    case MapChartType::Area:
        return Command4;
    case MapChartType::Step:
        return Command5;
    }
    return Command2;
}

// The button of the present type is disabled and the other three enabled: choosing Bar disables
// Command3 and enables Command2, Command4 and Command5.
void Form5::SetChartType(MapChartType type) {
    chart_->setType(type);
    ClearReadouts();
    for (const MapChartType each :
         {MapChartType::Line, MapChartType::Bar, MapChartType::Area, MapChartType::Step}) {
        TypeButton(each)->setEnabled(each != type);
    }
}

void Form5::Command8_Click() {
    // The step starts from the rotation read back from the chart, which the mouse may have turned:
    // 350 gives 365, which is above 360, so 0 and the caption "&Rotation = 0°".
    const int rotation = NextRotation(chart_->rotation());
    chart_->setView(rotation, chart_->elevation());
    Command8->setText(Latin1(RotationCaption(rotation)));
    ClearReadouts();
}

void Form5::Command7_Click() {
    // Elevation wraps above 90: 75 gives 90, which stays; 80 gives 95, which becomes 0.
    const int elevation = NextElevation(chart_->elevation());
    chart_->setView(chart_->rotation(), elevation);
    Command7->setText(Latin1(ElevationCaption(elevation)));
    ClearReadouts();
}

// The captions go back to their first text because Command8_Click and Command7_Click replace them
// with the angle.
void Form5::ResetView() {
    chart_->setView(kChartStartRotation, kChartStartElevation);
    Command8->setText(QStringLiteral("&Rotate Chart"));
    Command7->setText(QStringLiteral("&Elevate Chart"));
    ClearReadouts();
}

void Form5::Command6_Click() {
    ResetView();
}

// Unlike Command6_Click, the focus moves to Command6 after the reset.
void Form5::Command9_Click() {
    ResetView();
    Command6->setFocus();
}

void Form5::Command1_Click() {
    close();
}

// RpmReadout throws std::out_of_range for a column outside 1..16; LOAD and VALUE are blanked until
// a point is chosen.
void Form5::MSChart1_SeriesSelected(int column) {
    SetCaption(Label1, RpmReadout(state_.live.StatusE, column));
    SetCaption(Label2, {});
    SetCaption(Label3, {});
}

// The grid is indexed [row - 1][column - 1] with at(), so an out-of-range point throws; point (3,
// 1) reads values[0][2], and its load is entry 16 of the load axis labels.
void Form5::MSChart1_PointSelected(int column, int row) {
    chart_->setCurrentPoint(column, row);
    SetCaption(Label2, LoadReadout(state_.page.LoadAxisLabels, row));
    const double value = chart_->data().values.at(row - 1).at(column - 1);
    SetCaption(Label3, FormatPicture(value, "#0.00"));
}

void Form5::ClearReadouts() {
    // The chart's mark goes with the read-outs, so a click on the same point chooses it again.
    chart_->setCurrentPoint(0, 0);
    SetCaption(Label1, {});
    SetCaption(Label2, {});
    SetCaption(Label3, {});
}

void Form5::closeEvent(QCloseEvent* event) {
    CloseSecondaryWindow(mainWindow_);
    QWidget::closeEvent(event);
}

} // namespace kv
