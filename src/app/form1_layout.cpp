// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls at their design positions. Inside an area, a control created
// later lies over the ones created before it.

#include "app/form1.h"
#include "app/logo_art.h"
#include "ui/adapters/twips.h"
#include "ui/adapters/widget_look.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/look.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace kv {

namespace {

// Bold blue 11-point titles; Label_Ref in the lower area is made with it.
QLabel* MakeTitle(QWidget* parent, const QString& name, const QString& caption, Twips where) {
    return MakeLabel(parent, name, caption, where, {look::TextFont(11, true), {}, look::kBlue});
}

// A fixed text panel for the key help: read-only, with no focus, selection, scroll bars or
// wrapping. Lines that do not fit are cut off, and a click on it cannot take the keyboard focus
// from Key_Pressed.
QPlainTextEdit* MakeHelpBox(QWidget* parent, const QString& name, Twips where) {
    auto* box = new QPlainTextEdit(parent);
    Place(box, name, where);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setTextInteractionFlags(Qt::NoTextInteraction);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->document()->setDocumentMargin(1);
    box->setFont(look::HelpFont());
    SetBackColour(box, look::kWhite);
    SetForeColour(box, look::kBlue);
    return box;
}

// Each LED is a 255-twip square with a centred caption label named "Label_" plus the caption just
// below it. For example, led1 "Tx" at (11160, 360) gets Label_Tx at (11160, 615), 195 twips high.
// It starts green; SendKeyCommand turns Tx red and Timer1 turns it green again.
LedCircle* MakeLed(QWidget* parent, const QString& name, const QString& caption, int left,
                   int top) {
    auto* led = new LedCircle(parent);
    Place(led, name, {left, top, 255, 255});
    led->setColour(look::kGreen);
    MakeLabel(parent, QStringLiteral("Label_") + caption, caption, {left, top + 255, 255, 195},
              {look::TextFont(10, true), {}, look::kBlack, Qt::AlignCenter});
    return led;
}

} // namespace

// The client area is sized from the design twips, so the resize keeper has a known base to scale
// from. The Build calls run in stacking order, because later controls lie over earlier ones.
// StackAreas must come last: it raises the few controls that have to lie above areas built after
// them.
void form1::BuildLayout() {
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFont(look::TextFont());
    SetBackColour(client, look::kSilver);
    client->resize(TwipsToPixels(kClientWidthTwips), TwipsToPixels(kClientHeightTwips));
    setCentralWidget(client);

    BuildLeftArea();
    BuildCentreArea();
    BuildRightArea();
    BuildLowerArea();
    BuildLogos();
    StackAreas();
}

void form1::BuildLeftArea() {
    // Frame2 is created before the Programmer label, so the label lies over the panel.
    Frame2 = new ProgramScreenPanel(client);
    Programmer = new ClickableLabel(QStringLiteral("Programmer"), client);
    Place(Programmer, QStringLiteral("Programmer"), {120, 120, 1695, 255});
    StyleLabel(Programmer, {look::TextFont(12, true), {}, look::kBlue});

    Label2 = MakeLabel(client, QStringLiteral("Label2"), QStringLiteral("Air\\Fuel"),
                       {120, 3600, 1095, 255}, {look::TextFont(11, true), {}, look::kBlack});
    AFRled = new LedBar(client);
    Place(AFRled, QStringLiteral("AFRled"), {120, 3840, 3135, 495});
    AFRled->setSegmentCount(16);
    AFRled->setOrientation(Qt::Horizontal);

    // Form_KeyDown writes each key code into this box. GiveKeyPressedFocus returns the focus here
    // after every command, so it needs StrongFocus while staying read-only and without a context
    // menu.
    Key_Pressed = new QLineEdit(client);
    Place(Key_Pressed, QStringLiteral("Key_Pressed"), {2640, 2880, 495, 255});
    Key_Pressed->setReadOnly(true);
    Key_Pressed->setAlignment(Qt::AlignCenter);
    Key_Pressed->setFont(look::TextFont(10, false));
    Key_Pressed->setFocusPolicy(Qt::StrongFocus);
    Key_Pressed->setContextMenuPolicy(Qt::NoContextMenu);
    Key_Pressed->setTextMargins(0, 0, 0, 0);
}

void form1::BuildCentreArea() {
    // Back to front: the REFs chart, the two grids, the gauge frame, the map graph.
    Strip1 = new StripChart(client);
    Place(Strip1, QStringLiteral("Strip1"), {3480, 120, 5775, 4215});
    Strip1->setChannelCount(2);
    Strip1->setSpan(16);
    Strip1->setPlotColour(look::kSilver);
    Strip1->setGridColour(look::kWhite);

    // The right half is created first, so the left grid lies above it.
    TABLE_LOAD2 = new MatrixGridFrame(client, MatrixGridFrame::Half::Right);
    TABLE_LOAD1 = new MatrixGridFrame(client, MatrixGridFrame::Half::Left);
    Frame1 = new GaugePanel(client);

    // The map graph's box, 3360 to 11655 by 0 to 5895 twips, also covers the dial gauges at 9480.
    // Those gauges are created after it, so only the raise in StackAreas keeps the graph over
    // them.
    MSChart1 = new QFrame(client);
    Place(MSChart1, QStringLiteral("MSChart1"), {3360, 0, 8295, 5895});
    MSChart1->setFrameShape(QFrame::Box);
    SetBackColour(MSChart1, look::kWhite);
}

// The three dials step down by 1920 twips but are 1935 high, so each overlaps the one above by 15.
// The LEDs at x 11160 lie inside the dials' width (9480 + 2175 = 11655) and show because they are
// created later.
void form1::BuildRightArea() {
    Car5 = MakeDialGauge(client, QStringLiteral("Car5"), 9480, 120, 2175, 1935,
                         {QStringLiteral("RPM"), QStringLiteral("x 1000")});
    Car7 = MakeDialGauge(client, QStringLiteral("Car7"), 9480, 2040, 2175, 1935,
                         {QStringLiteral("LOAD"), QStringLiteral("PSI"), QStringLiteral("inHG")});
    Car3 = MakeDialGauge(client, QStringLiteral("Car3"), 9480, 3960, 2175, 1935,
                         {QStringLiteral("Water")});
    led1 = MakeLed(client, QStringLiteral("led1"), QStringLiteral("Tx"), 11160, 360);
    led2 = MakeLed(client, QStringLiteral("led2"), QStringLiteral("Rx"), 11160, 1080);
}

void form1::BuildLowerArea() {
    HELP_Label1 = MakeHelpBox(client, QStringLiteral("HELP_Label1"), {120, 4560, 4695, 1095});
    HELP_Label2 = MakeHelpBox(client, QStringLiteral("HELP_Label2"), {4800, 4560, 4455, 1095});
    REFs_Frame = new RefsPanel(client);

    Label_Ref = MakeTitle(client, QStringLiteral("Label_Ref"), QStringLiteral("Refs Points "),
                          {120, 4320, 1455, 255});
    REFs_OUTput = MakeLabel(client, QStringLiteral("REFs_OUTput"), QStringLiteral("Refs"),
                            {1440, 4320, 7935, 255}, {look::TextFont(11, false), {}, look::kBlack});
    // Plain text shows received characters literally rather than reading them as rich text.
    REFs_OUTput->setTextFormat(Qt::PlainText);

    DataLABEL = new ClickableLabel(QStringLiteral("DATA outputs"), client);
    Place(DataLABEL, QStringLiteral("DataLABEL"), {120, 5760, 1455, 255});
    StyleLabel(DataLABEL, {look::TextFont(11, true), {}, look::kBlue});
    BuFFer_Out = MakeLabel(client, QStringLiteral("BuFFer_Out"), QStringLiteral("Data Screen - "),
                           {1560, 5760, 7815, 255}, {look::TextFont(11, false), {}, look::kBlack});
    BuFFer_Out->setTextFormat(Qt::PlainText);

    // The REFs views and the raw buffer line start hidden; only the DATA label and the help boxes
    // show at first.
    Label_Ref->hide();
    REFs_OUTput->hide();
    REFs_Frame->hide();
    BuFFer_Out->hide();
}

// All three logos share one rectangle, drawn at its pixel size and scaled with the window. Image3
// always shows as the base, while StepLogoAnimation shows Image1, then Image2, then neither over
// it in turn.
void form1::BuildLogos() {
    const Twips where{120, 6000, 9390, 1650};
    const QSize size = TwipsRect(where.left, where.top, where.width, where.height).size();
    auto makeImage = [&](const QString& name, LogoColouring colouring) {
        auto* image = new QLabel(client);
        Place(image, name, where);
        image->setPixmap(DrawLogo(colouring, size));
        image->setScaledContents(true);
        return image;
    };
    Image3 = makeImage(QStringLiteral("Image3"), LogoColouring::Base);
    Image1 = makeImage(QStringLiteral("Image1"), LogoColouring::First);
    Image2 = makeImage(QStringLiteral("Image2"), LogoColouring::Second);
    Image1->hide();
    Image2->hide();
    // The DATA panel covers the logos when it is shown; the logos only show through while it
    // is hidden (disconnected).
    DataFRAME = new DataPanel(client);
}

void form1::StackAreas() {
    // The code box lies over the programmer frame, the raw REFs view over the centre area's
    // lower edge, and the map graph over everything it covers.
    Key_Pressed->raise();
    Label_Ref->raise();
    REFs_OUTput->raise();
    MSChart1->raise();
}

} // namespace kv
