// SPDX-License-Identifier: GPL-3.0-or-later
// Form4's controls: created with their names, captions and colours, connected to their
// handlers, and laid out by the window's size (LogText's height is the view it is in).

#include "logging/form4.h"
#include "ui/adapters/widget_look.h"
#include "ui/components/byte_text_box.h"
#include "ui/components/strip_chart.h"
#include "ui/widgets/clickable_label.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kv {

namespace {

// Layout sizes in pixels. Each control sits kMargin from its neighbours and from the window edges.
// The header and each side-panel row are 22 high, and the button bar's buttons are 34 high.
constexpr int kMargin = 4;
constexpr int kHeaderHeight = 22;
constexpr int kPanelWidth = 160;
constexpr int kRowHeight = 22;
constexpr int kButtonRow = 34;

// Turns a 0xRRGGBB table value into a QColor. QColor::fromRgb ignores the QRgb alpha byte, so the
// zero top byte of the table values does not make the colour transparent.
QColor Rgb(std::uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// The object name lets the button be found by name. A "&" in the caption gives the Qt Alt-key
// mnemonic for the letter after it. The parent takes ownership of the button.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Channel and aux boxes are drawn bold in their trace colour, so each box matches its line on the
// chart. The caption goes through Latin1 and the name through fromLatin1, so table bytes above
// 0x7F are read as Latin-1.
QCheckBox* MakeBox(QWidget* parent, const char* name, const char* caption, const QColor& colour,
                   bool checked) {
    auto* box = new QCheckBox(Latin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    SetForeColour(box, colour);
    QFont font = box->font();
    font.setBold(true);
    box->setFont(font);
    return box;
}

} // namespace

// Every control is parented to the form, so Qt deletes them with it. This must run before
// ConnectControls and LayoutControls, which dereference these pointers.
void Form4::CreateControls() {
    SetBackColour(this, QColor(192, 192, 192));

    Header = new QLineEdit(this);
    Header->setObjectName(QStringLiteral("Header"));
    Header->setReadOnly(true);
    Header->setFocusPolicy(Qt::NoFocus);

    Strip1 = new StripChart(this);
    Strip1->setObjectName(QStringLiteral("Strip1"));
    // The channel count is set before the loop below, because that loop sets colour, name and
    // width for each channel index.
    Strip1->setChannelCount(kLogChannelCount);
    // A loaded log stays in its text and the chart reads only what it shows (RedrawLogChart);
    // it holds only the samples recorded since, at most 500 per opening.
    Strip1->setTitle(QStringLiteral("Korvadyne DATA LOG"));
    Strip1->setXAxisTitle(QStringLiteral("Record"));
    // The vertical range of -25 to 150 holds all channels because stored values are already scaled
    // by each channel's factor. For example, RPM is stored divided by 100, so 3500 RPM plots at
    // 35.
    Strip1->setScale(-25, 150);
    Strip1->setLevels(0, 0);
    for (int c = 0; c < kLogChannelCount; ++c) {
        const LogChannelInfo& channel = LogChannels()[static_cast<std::size_t>(c)];
        Strip1->setChannelColour(c, Rgb(channel.rgb));
        Strip1->setChannelName(c, Latin1(channel.legend));
        // A width of 2 matches CheckLINE starting unchecked; CheckLINE_Click switches every
        // channel between 1 and 2.
        Strip1->setChannelLineWidth(c, 2);
    }

    LogText = new ByteTextBox(this);
    LogText->setObjectName(QStringLiteral("LogText"));
    LogText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Tab stops are eight space widths of the fixed font, so tabbed log columns line up.
    LogText->setTabStopDistance(LogText->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);

    ONoff = MakeButton(this, "ONoff", "&LOG Start");
    SetBackColour(ONoff, QColor(0, 255, 0));
    save = MakeButton(this, "save", "&Save Log");
    open = MakeButton(this, "open", "&Open Log");
    clear = MakeButton(this, "clear", "&Clear Log");
    print = MakeButton(this, "print", "&Print Log");
    Note = MakeButton(this, "Note", "Insert &Notes");
    Quick = MakeButton(this, "Quick", "View &Quick Data LOG");
    Quick->setEnabled(false);
    Command1 = MakeButton(this, "Command1", "&View Text");
    SetBackColour(Command1, QColor(255, 255, 0));
    Quit = MakeButton(this, "Quit", "E&xit");

    Label1 = new QLabel(QStringLiteral("Display"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    LINE_Label = new ClickableLabel(this);
    LINE_Label->setObjectName(QStringLiteral("LINE_Label"));
    LINE_Label->setFrameShape(QFrame::Panel);
    LINE_Label->setFrameShadow(QFrame::Sunken);
    LINE_Label->setAlignment(Qt::AlignCenter);
    LINE_Label->setToolTip(QStringLiteral("Record under the cursor; click: 50 records across"));
    for (int c = 0; c < kLogChannelCount; ++c) {
        const LogChannelInfo& channel = LogChannels()[static_cast<std::size_t>(c)];
        // Box index c is chart channel c. ApplyChannelBox relies on this when it reads
        // ChannelBoxes.at(channel).
        ChannelBoxes[static_cast<std::size_t>(c)] = MakeBox(
            this, channel.boxName, channel.caption, Rgb(channel.rgb), channel.initiallyChecked);
    }
    // The two aux boxes are not chart channels, and ConnectControls gives them no handler.
    CheckAUX1 =
        MakeBox(this, AuxBoxes()[0].boxName, AuxBoxes()[0].caption, Rgb(AuxBoxes()[0].rgb), false);
    CheckAUX2 =
        MakeBox(this, AuxBoxes()[1].boxName, AuxBoxes()[1].caption, Rgb(AuxBoxes()[1].rgb), false);
    CheckBACK = MakeBox(this, "CheckBACK", "Colours", QColor(0, 0, 0), false);
    CheckLINE = MakeBox(this, "CheckLINE", "Thin lines", QColor(0, 0, 0), false);
    WRITEchart = MakeButton(this, "WRITEchart", "ReDraw Log");
    Command3 = MakeButton(this, "Command3", "View Max LOG");
    Command5 = MakeButton(this, "Command5", "Orientation");
    Command6 = MakeButton(this, "Command6", "Display Mode");
    LogAVG = MakeButton(this, "LogAVG", "Log AVG");
    LogMax = MakeButton(this, "LogMax", "Log MAX");
    LogMIN = MakeButton(this, "LogMIN", "Log MIN");
    Insert = MakeButton(this, "Insert", "&Insert Statistics");
}

void Form4::ConnectControls() {
    // This wraps a Form4 member pointer in a clicked connection. Because the form is the context
    // object, the connection ends when the form is destroyed.
    const auto onClick = [this](QPushButton* button, void (Form4::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(ONoff, &Form4::ONoff_Click);
    onClick(save, &Form4::save_Click);
    onClick(open, &Form4::open_Click);
    onClick(clear, &Form4::clear_Click);
    onClick(print, &Form4::print_Click);
    onClick(Note, &Form4::Note_Click);
    onClick(Quick, &Form4::Quick_Click);
    onClick(Command1, &Form4::Command1_Click);
    onClick(Quit, &Form4::Quit_Click);
    onClick(WRITEchart, &Form4::WRITEchart_Click);
    onClick(Command3, &Form4::Command3_Click);
    onClick(Command5, &Form4::Command5_Click);
    onClick(Command6, &Form4::Command6_Click);
    onClick(LogAVG, &Form4::LogAVG_Click);
    onClick(LogMax, &Form4::LogMax_Click);
    onClick(LogMIN, &Form4::LogMIN_Click);
    onClick(Insert, &Form4::Insert_Click);
    for (int c = 0; c < kLogChannelCount; ++c) {
        connect(ChannelBoxes[static_cast<std::size_t>(c)], &QCheckBox::clicked, this,
                [this, c] { ApplyChannelBox(c); });
    }
    connect(CheckBACK, &QCheckBox::clicked, this, [this] { CheckBACK_Click(); });
    connect(CheckLINE, &QCheckBox::clicked, this, [this] { CheckLINE_Click(); });
    connect(LINE_Label, &ClickableLabel::clicked, this, [this] { LINE_Label_Click(); });
    // The chart's two notifications: placing the cursor with the mouse shows the values at
    // once, and letting go selects the record in the text.
    connect(Strip1, &StripChart::cursorMoved, this, [this] { ShowCursorValues(); });
    connect(Strip1, &StripChart::released, this, [this] { SelectCursorRecord(); });
}

void Form4::resizeEvent(QResizeEvent* event) {
    // The base handler runs first; the layout then reads the new width() and height().
    QWidget::resizeEvent(event);
    LayoutControls();
}

// Every position is derived from the current width and height, so the layout can be recomputed on
// each resize.
void Form4::LayoutControls() {
    const int w = width();
    const int h = height();
    const int contentWidth = w - 2 * kMargin;
    Header->setGeometry(kMargin, kMargin, contentWidth, kHeaderHeight);

    // The text view starts two pixels below the header: 4 + 22 + 2 = 28.
    const int textTop = kMargin + kHeaderHeight + 2;
    // chartTop is always below the short text height, even when LogText is tall. This means the
    // chart and side panel never move between the two views; the tall text view simply covers
    // them.
    const int chartTop = textTop + kChartViewTextHeight + kMargin;
    const int bottomBar = h - kTextViewBottomGap;
    // In text view, LogText reaches down to the button bar. Even in a very small window it stays
    // at least one pixel taller than the chart-view height.
    const int textHeight = textViewHeight_ == kChartViewTextHeight
                               ? kChartViewTextHeight
                               : std::max(kChartViewTextHeight + 1, bottomBar - textTop);
    LogText->setGeometry(kMargin, textTop, contentWidth, textHeight);

    // The side panel is kPanelWidth wide against the right margin. The chart takes the rest of the
    // width, less a margin on each side.
    const int panelLeft = w - kMargin - kPanelWidth;
    Strip1->setGeometry(kMargin, chartTop, panelLeft - 2 * kMargin, bottomBar - kMargin - chartTop);

    // The side panel: record read-out, channel boxes in two columns, chart and statistics.
    int y = chartTop;
    Label1->setGeometry(panelLeft, y, 60, kRowHeight);
    LINE_Label->setGeometry(panelLeft + 62, y, kPanelWidth - 62, kRowHeight);
    y += kRowHeight + kMargin;
    // Boxes fill two columns: even indices go left and odd indices go right, in row i / 2, 20
    // pixels apart. Rounding up, as (size + 1) / 2, counts the row of a lone last box. For
    // example, 11 boxes take 6 rows, or 120 pixels.
    const int half = kPanelWidth / 2;
    std::vector<QCheckBox*> boxes(ChannelBoxes.begin(), ChannelBoxes.end());
    boxes.push_back(CheckAUX1);
    boxes.push_back(CheckAUX2);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->setGeometry(panelLeft + static_cast<int>(i % 2) * half,
                              y + static_cast<int>(i / 2) * (kRowHeight - 2), half, kRowHeight - 2);
    }
    y += static_cast<int>((boxes.size() + 1) / 2) * (kRowHeight - 2);
    for (QCheckBox* box : {CheckBACK, CheckLINE}) {
        box->setGeometry(panelLeft, y, kPanelWidth, kRowHeight - 2);
        y += kRowHeight - 2;
    }
    y += kMargin;
    // Buttons are 26 high on a 28-pixel step, leaving 2 pixels between them.
    for (QPushButton* button : {WRITEchart, Command3, Command5, Command6}) {
        button->setGeometry(panelLeft, y, kPanelWidth, kRowHeight + 4);
        y += kRowHeight + 6;
    }
    y += kMargin;
    for (QPushButton* button : {LogAVG, LogMax, LogMIN, Insert}) {
        button->setGeometry(panelLeft, y, kPanelWidth, kRowHeight + 4);
        y += kRowHeight + 6;
    }

    // The button bar: the room shared out by the width each caption needs.
    const std::array bar{ONoff, save, open, clear, print, Note, Quick, Command1, Quit};
    // needed is the total preferred width of the bar; room is the content width less the gaps
    // between buttons.
    int needed = 0;
    for (QPushButton* button : bar) {
        needed += button->sizeHint().width();
    }
    const int room = contentWidth - kMargin * static_cast<int>(bar.size() - 1);
    int x = kMargin;
    for (QPushButton* button : bar) {
        // Each button gets room in proportion to its preferred width. For example, a hint of 80
        // with room 900 and needed 600 gives 80 * 900 / 600 = 120. Integer division leaves a
        // remainder, so the last button takes whatever is left up to the right margin. std::max
        // keeps the division off zero.
        const int buttonWidth = button == bar.back()
                                    ? kMargin + contentWidth - x
                                    : button->sizeHint().width() * room / std::max(1, needed);
        // Buttons are centred vertically in the gap below bottomBar.
        button->setGeometry(x, bottomBar + (kTextViewBottomGap - kButtonRow) / 2, buttonWidth,
                            kButtonRow);
        x += buttonWidth + kMargin;
    }
    // LogText overlaps the chart and panel when tall, so it is raised to be drawn over them.
    LogText->raise();
}

} // namespace kv
