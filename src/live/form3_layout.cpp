// SPDX-License-Identifier: GPL-3.0-or-later
// The data gauges window's controls at their design positions (twips): the gauges in two rows
// of four, the AFR display, status line and player to their right, the strip chart below them,
// and the ECU status panel beside the chart under its button.

#include "live/form3.h"
#include "live/gauge_panel.h"
#include "live/gauge_window_status.h"
#include "ui/adapters/resize_keeper.h"
#include "ui/adapters/twips.h"
#include "ui/adapters/widget_look.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/look.h"

#include <QLabel>
#include <QPushButton>

namespace kv {

namespace {

// Gauges are 1980 twips square on a 2040 pitch, leaving 60 twips between them; with the 90 margin
// the fourth column ends at 90 + 3 * 2040 + 1980 = 8190, just left of kRightColumn.
constexpr int kGaugeSize = 1980;
constexpr int kGaugePitch = 2040;
constexpr int kMargin = 90;
constexpr int kRightColumn = 8310; // left edge of the column beside the gauges and the chart
// 8310 + 3300 = 11610 leaves the same 90-twip margin to the 11700-twip client width.
constexpr int kRightWidth = 3300;
constexpr int kButtonHeight = 420;

// Creates, places by name and twips, and styles a caption label; MakeButton and MakeFrame below do
// the same for their controls.
CaptionLabel* MakeCaptionLabel(QWidget* parent, const QString& name, Twips where,
                               const LabelLook& look) {
    auto* label = new CaptionLabel(parent);
    Place(label, name, where);
    StyleLabel(label, look);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, Twips where) {
    auto* button = new QPushButton(caption, parent);
    Place(button, name, where);
    return button;
}

DesignFrame* MakeFrame(QWidget* parent, const QString& name, const QString& caption, Twips where) {
    auto* frame = new DesignFrame(caption, parent);
    Place(frame, name, where);
    return frame;
}

// Normal-weight black text for row titles; headings are bold blue, and values bold black on white,
// centred.
LabelLook TitleLook() {
    return {look::TextFont(11), {}, look::kBlack};
}

LabelLook HeadingLook() {
    return {look::TextFont(11, true), {}, look::kBlue};
}

LabelLook ValueLook() {
    return {look::TextFont(11, true), look::kWhite, look::kBlack, Qt::AlignCenter, true};
}

} // namespace

Form3::Form3(MainWindowAccess& mainWindow, ConsoleState& state, const LogBuffer& log,
             TimerFactory& timers, QWidget* parent)
    : QWidget(parent, Qt::Window), mainWindow_(mainWindow), state_(state), log_(log),
      timer1_(timers.create(kTimer1Ms)), timer2_(timers.create(kTimer2Ms)) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Korvadyne Data Gauges"));
    setFont(look::TextFont());
    SetBackColour(this, look::kSilver);
    // The window is sized to the design client area before any control is built, so the
    // ResizeKeeper created last is handed this design size.
    resize(TwipsToPixels(kClientWidthTwips), TwipsToPixels(kClientHeightTwips));

    BuildGauges();
    BuildReadouts();
    BuildPlayer();
    BuildButtons();
    BuildChart();
    BuildStatusPanel();
    // ConnectSignals comes after every Build step because it connects to the buttons, which are
    // null until built.
    ConnectSignals();
    ReSize1 = new ResizeKeeper(this, size());
}

void Form3::BuildGauges() {
    const auto table = WindowGauges();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const WindowGauge& gauge = table[i];
        // Four per row: gauge i = 5 lands in column 1, row 1, at 90 + 2040 = 2130 twips both
        // across and down.
        const int column = static_cast<int>(i % 4);
        const int row = static_cast<int>(i / 4);
        gauges[i] = MakeDialGauge(
            this, gauge.scale,
            {kMargin + column * kGaugePitch, kMargin + row * kGaugePitch, kGaugeSize, kGaugeSize},
            {QString::fromLatin1(gauge.title), QString::fromLatin1(gauge.unit)});
    }
    // Car() reads gauges, so the named pointers can only be set once the loop has filled it.
    Car1 = Car(1);
    Car2 = Car(2);
    Car3 = Car(3);
    Car4 = Car(4);
    Car5 = Car(5);
    Car6 = Car(6);
    Car7 = Car(7);
    Car8 = Car(8);
}

void Form3::BuildReadouts() {
    MakeLabel(this, QStringLiteral("AFR_Title"), QStringLiteral("Air / Fuel Ratio"),
              {kRightColumn, kMargin, kRightWidth, 270}, HeadingLook());
    AFR_DISplay = new NumericLedDisplay(this);
    Place(AFR_DISplay, QStringLiteral("AFR_DISplay"), {kRightColumn, 360, kRightWidth, 930});
    AFR_DISplay->setDigitCount(4);
    AFR_DISplay->setBackgroundColour(look::kBlue);

    Frame1 = MakeFrame(this, QStringLiteral("Frame1"), QStringLiteral("Status"),
                       {kRightColumn, 1350, kRightWidth, 690});
    // Status_Label is placed in Frame1's own coordinates: 120 + 3060 leaves 120 twips on each side
    // of the 3300-wide frame.
    Status_Label = MakeCaptionLabel(
        Frame1, QStringLiteral("Status_Label"), {120, 240, 3060, 360},
        {look::TextFont(13, true), look::kWhite, look::kBlue, Qt::AlignCenter, true});
}

void Form3::BuildPlayer() {
    Frame2 = MakeFrame(this, QStringLiteral("Frame2"), QStringLiteral("DATA LOG Player "),
                       {kRightColumn, 2100, kRightWidth, 1530});
    // The three buttons sit 1040 twips apart and 980 wide, so the last ends at 3180, again 120
    // short of the frame's edge.
    PLAY = MakeButton(Frame2, QStringLiteral("PLAY"), QStringLiteral("&PLAY"),
                      {120, 270, 980, kButtonHeight});
    Pause = MakeButton(Frame2, QStringLiteral("Pause"), QStringLiteral("PAUS&E"),
                       {1160, 270, 980, kButtonHeight});
    STOP_Log = MakeButton(Frame2, QStringLiteral("STOP_Log"), QStringLiteral("&STOP LOG"),
                          {2200, 270, 980, kButtonHeight});
    // PLAY stays disabled until Form_Load finds log text.
    PLAY->setEnabled(false);
    // The palette is saved before any blink so Timer2_Timer can restore the button's normal
    // colours.
    playPalette_ = PLAY->palette();
    PLAY_label = MakeCaptionLabel(Frame2, QStringLiteral("PLAY_label"), {120, 840, 2100, 510},
                                  {look::TextFont(15, true), {}, look::kRed, Qt::AlignCenter});
    Note = MakeCaptionLabel(Frame2, QStringLiteral("Note"), {2280, 870, 900, 450}, ValueLook());
}

void Form3::BuildButtons() {
    Pause_Chart = MakeButton(this, QStringLiteral("Pause_Chart"), QStringLiteral("Pause &Chart"),
                             {kRightColumn, 3690, 1620, kButtonHeight});
    // Exit starts 1680 after Pause Chart, its 1620 width plus a 60 gap, and ends at the right
    // column's edge, 11610.
    Command1 = MakeButton(this, QStringLiteral("Command1"), QStringLiteral("E&xit"),
                          {kRightColumn + 1680, 3690, 1620, kButtonHeight});
    Command2 = MakeButton(this, QStringLiteral("Command2"), QStringLiteral("Show &E.C.U. Status"),
                          {kRightColumn, 4200, kRightWidth, kButtonHeight});
}

void Form3::BuildChart() {
    Strip1 = new StripChart(this);
    // 8130 wide from the 90 margin ends at 8220, clear of the right column; 4200 + 4110 = 8310
    // leaves 90 twips at the bottom.
    Place(Strip1, QStringLiteral("Strip1"), {kMargin, 4200, 8130, 4110});
    Strip1->setChannelCount(kWindowChannelCount);
    Strip1->setSpan(100);
    // All channels share one scale from -30 to 130.
    Strip1->setScale(-30, 130);
    Strip1->setBackgroundColour(look::kBlue);
    Strip1->setPlotColour(look::kSilver);
    Strip1->setGridColour(look::kWhite);
    // On the silver plot: engine speed red, load blue, injector green, timing purple, throttle
    // black, water teal, air brown.
    const std::array<QColor, kWindowChannelCount> colours = {
        QColor(255, 0, 0), QColor(0, 0, 192),   QColor(0, 128, 0), QColor(160, 0, 160),
        QColor(0, 0, 0),   QColor(0, 112, 112), QColor(150, 75, 0)};
    const auto names = WindowChannelNames();
    // Each channel takes the colour and name at its index, the colours in the order listed above.
    for (int c = 0; c < kWindowChannelCount; ++c) {
        Strip1->setChannelColour(c, colours[static_cast<std::size_t>(c)]);
        Strip1->setChannelName(c, QString::fromLatin1(names[static_cast<std::size_t>(c)]));
    }
}

void Form3::BuildStatusPanel() {
    // The panel starts at 4680, below Command2's 4200 top, its 420 height and a 60 gap, and ends
    // at 8310, level with the chart.
    ECUstatus = MakeFrame(this, QStringLiteral("ECUstatus"), QStringLiteral("ECU Status"),
                          {kRightColumn, 4680, kRightWidth, 3630});
    constexpr int kLeftTitle = 120;
    constexpr int kLeftValue = 1000;
    constexpr int kRightTitle = 1680;
    constexpr int kRightValue = 2530;
    MakeLabel(ECUstatus, QStringLiteral("ECUstatus_Heading"), QStringLiteral("E.C.U. Status"),
              {kLeftTitle, 240, 1500, 270}, HeadingLook());
    MakeLabel(ECUstatus, QStringLiteral("ERRORcheck_Heading"), QStringLiteral("ERROR Check"),
              {kRightTitle, 240, 1500, 270}, HeadingLook());
    MakeLabel(ECUstatus, QStringLiteral("LEDafr_Title"), QStringLiteral("Air\\Fuel"),
              {kLeftTitle, 570, 840, 270}, TitleLook());
    LEDafr = new LedBar(ECUstatus);
    Place(LEDafr, QStringLiteral("LEDafr"), {kLeftValue, 570, 2180, 270});
    LEDafr->setSegmentCount(16);
    LEDafr->setLevel(0);

    constexpr int kFirstRow = 960;
    constexpr int kRowPitch = 360;
    // The line tables are taken for empty LiveValues only to read each line's label name and
    // title; the values are written later.
    const auto status = EcuStatusLines(LiveValues{});
    const auto errors = ErrorCheckLines(LiveValues{});
    // One row per status line, 360 twips apart from 960: row 6 tops at 3120 and ends at 3420,
    // inside the 3630-high panel; each row also takes the error line of the same index, and each
    // value label is kept in statusLabels or errorLabels at that index.
    for (std::size_t i = 0; i < status.size(); ++i) {
        const int top = kFirstRow + static_cast<int>(i) * kRowPitch;
        MakeLabel(ECUstatus, QStringLiteral("Title_") + QString::fromLatin1(status[i].label),
                  QString::fromLatin1(status[i].title), {kLeftTitle, top, 870, 300}, TitleLook());
        statusLabels[i] = MakeCaptionLabel(ECUstatus, QString::fromLatin1(status[i].label),
                                           {kLeftValue, top, 600, 300}, ValueLook());
        MakeLabel(ECUstatus, QStringLiteral("Title_") + QString::fromLatin1(errors[i].label),
                  QString::fromLatin1(errors[i].title), {kRightTitle, top, 840, 300}, TitleLook());
        errorLabels[i] = MakeCaptionLabel(ECUstatus, QString::fromLatin1(errors[i].label),
                                          {kRightValue, top, 650, 300}, ValueLook());
    }
    // The panel starts hidden; Command2 toggles it.
    ECUstatus->hide();
}

void Form3::ConnectSignals() {
    // Each signal calls the handler of the same name, the entry point tests call directly; passing
    // this as context ties each button connection to the window's lifetime.
    timer1_->setHandler([this] { Timer1_Timer(); });
    timer2_->setHandler([this] { Timer2_Timer(); });
    connect(PLAY, &QPushButton::clicked, this, [this] { PLAY_Click(); });
    connect(Pause, &QPushButton::clicked, this, [this] { Pause_Click(); });
    connect(STOP_Log, &QPushButton::clicked, this, [this] { STOP_Log_Click(); });
    connect(Pause_Chart, &QPushButton::clicked, this, [this] { Pause_Chart_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

} // namespace kv
