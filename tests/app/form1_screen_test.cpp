// SPDX-License-Identifier: GPL-3.0-or-later
// The programmer screen mirror, the raw-frame view, the colour scheme switch and the mouse on
// the REFs chart.

#include "core/picture_format.h"
#include "form1_fixture.h"

#include <QTest>
#include <cmath>

namespace kv::test {
namespace {

using ScreenTest = Form1Test;

// A frame with text placed at offsets 5, 21 and 30 is mirrored onto the two LCD lines and the
// OutPUT1 caption. The same frame's text also fills the live state: the screen mode tag (" PG" out
// of "Pg03  PG ") and the function name ("FUEL " out of "FUEL 01    12.50").
TEST_F(ScreenTest, AFrameShowsTheProgrammerScreen) {
    Connect(1);
    Feed(TestFrame().Set(5, "FUEL 01    12.50").Set(21, "Pg03  PG ").Set(30, "  14.70").Wire());
    EXPECT_EQ(Lcd(1), "FUEL 01    12.50");
    EXPECT_EQ(Lcd(2), "Pg03  PG ");
    EXPECT_EQ(Caption(window->Frame2->OutPUT1), "  14.70");
    EXPECT_EQ(state.live.ScreenModeTag, " PG");
    EXPECT_EQ(state.live.FunctionName, "FUEL ");
}

// Each widget counts its writes. Feeding the identical frame twice more must leave every counter
// unchanged. A frame that differs from the default only in the second line text then adds exactly
// one write to LCD(2) and none elsewhere.
TEST_F(ScreenTest, AnUnchangedScreenIsNotWrittenAgain) {
    Connect(1);
    const TestFrame frame;
    Feed(frame.Wire());
    const int line1 = window->LCD(1)->writes();
    const int line2 = window->LCD(2)->writes();
    const int value = window->Frame2->OutPUT1->writes();
    Feed(frame.Wire());
    Feed(frame.Wire());
    EXPECT_EQ(window->LCD(1)->writes(), line1);
    EXPECT_EQ(window->LCD(2)->writes(), line2);
    EXPECT_EQ(window->Frame2->OutPUT1->writes(), value);

    Feed(TestFrame().Set(21, "Pg02  VW ").Wire());
    EXPECT_EQ(window->LCD(1)->writes(), line1);
    EXPECT_EQ(window->LCD(2)->writes(), line2 + 1);
    EXPECT_EQ(window->Frame2->OutPUT1->writes(), value);
}

// The status caption lags one frame. The " Saving" frame shows nothing at first, and its word
// appears only when the next frame arrives. After one more default frame, the caption holds the
// default frame's word, ".".
TEST_F(ScreenTest, TheStatusShownIsThePreviousFramesStatusWord) {
    Connect(1);
    Feed(TestFrame().Set(30, " Saving").Wire());
    Feed(TestFrame().Wire());
    EXPECT_EQ(Caption(window->DataFRAME->Current_Status), " Saving");
    Feed(TestFrame().Wire());
    EXPECT_EQ(Caption(window->DataFRAME->Current_Status), ".");
}

// The raw views stay hidden until a double-click on DataLABEL, and a second double-click hides
// them again. They fill only on the frames that arrive while they are shown.
TEST_F(ScreenTest, TheRawViewShowsFrameAndRefsTextAsReceived) {
    Connect(1);
    Feed(TestFrame().WireWithBlock(" 12.5 13.0"));
    EXPECT_FALSE(IsShown(window->BuFFer_Out));
    EXPECT_FALSE(IsShown(window->REFs_OUTput));

    QTest::mouseDClick(window->DataLABEL, Qt::LeftButton);
    EXPECT_TRUE(IsShown(window->BuFFer_Out));
    EXPECT_TRUE(IsShown(window->REFs_OUTput));
    EXPECT_EQ(Caption(window->BuFFer_Out), ""); // as the connect left it, until the next frame

    const TestFrame frame;
    Feed(frame.WireWithBlock(" 14.0 14.5"));
    EXPECT_EQ(Caption(window->BuFFer_Out), frame.Text());
    // The block reaches the view with the \x03 character that closes it in the wire text.
    EXPECT_EQ(Caption(window->REFs_OUTput), " 14.0 14.5\x03");

    QTest::mouseDClick(window->DataLABEL, Qt::LeftButton);
    EXPECT_FALSE(IsShown(window->BuFFer_Out));
    EXPECT_FALSE(IsShown(window->REFs_OUTput));
    Feed(TestFrame().Set(5, "OTHER").Wire());
    // The caption still holds the frame fed while the view was visible, not the "OTHER" frame.
    EXPECT_EQ(Caption(window->BuFFer_Out), frame.Text()); // hidden views are not refreshed
}

// Each click on Programmer swaps the two blues between the Car panels 2 to 8 and DataFRAME. It
// also swaps white and silver between the chart's plot and its grid, so a second click restores
// the first scheme exactly.
TEST_F(ScreenTest, ProgrammerSwitchesTheColourScheme) {
    Connect(1);
    QTest::mouseClick(window->Programmer, Qt::LeftButton);
    for (int n = 2; n <= 8; ++n) {
        EXPECT_EQ(window->Car(n)->backgroundColour(), QColor(0, 128, 255)) << "Car" << n;
    }
    EXPECT_EQ(BackColour(window->DataFRAME), QColor(0, 0, 255));
    EXPECT_EQ(window->Strip1->plotColour(), QColor(255, 255, 255));
    EXPECT_EQ(window->Strip1->gridColour(), QColor(192, 192, 192));

    QTest::mouseClick(window->Programmer, Qt::LeftButton);
    for (int n = 2; n <= 8; ++n) {
        EXPECT_EQ(window->Car(n)->backgroundColour(), QColor(0, 0, 255)) << "Car" << n;
    }
    EXPECT_EQ(BackColour(window->DataFRAME), QColor(0, 128, 255));
    EXPECT_EQ(window->Strip1->plotColour(), QColor(192, 192, 192));
    EXPECT_EQ(window->Strip1->gridColour(), QColor(255, 255, 255));
}

TEST_F(ScreenTest, TheMouseOnTheRefsChartHoldsItAndReadsTheCursor) {
    StripChart* chart = window->Strip1;
    // Trace 0 holds i + 0.125 and trace 1 holds 100 / i for samples 1 to 16. A cursor on sample n
    // can then be checked against known values, e.g. n = 4 gives 4.125 and 25.
    for (int i = 1; i <= 16; ++i) {
        chart->addValue(0, i + 0.125);
        chart->addValue(1, 100.0 / i);
    }
    state.live.PageLetter = "T";
    const QPoint middle = chart->rect().center();
    QTest::mousePress(chart, Qt::LeftButton, {}, middle);
    EXPECT_TRUE(window->Flags().ChartHeld);
    // The cursor position is rounded to the nearest sample number, which must fall in 1..16 for
    // the middle of the chart.
    const int sample = static_cast<int>(std::lround(chart->cursor()));
    ASSERT_GE(sample, 1);
    ASSERT_LE(sample, 16);
    EXPECT_EQ(chart->caption(9).toStdString(), FormatPicture(sample + 0.125, "#0.00"));
    EXPECT_EQ(chart->caption(10).toStdString(), FormatPicture(100.0 / sample, "#0.00"));
    QTest::mouseRelease(chart, Qt::LeftButton, {}, middle);
    EXPECT_FALSE(window->Flags().ChartHeld);

    // With page letter "i", a cursor move refreshes caption 9 only. Cursor 3 gives 3 + 0.125 =
    // 3.125, shown as "3.13", while caption 10 keeps the text set just before.
    state.live.PageLetter = "i";
    chart->setCaption(10, QStringLiteral("kept"));
    chart->setCursor(3);
    window->Strip1_CursorMoved();
    EXPECT_EQ(chart->caption(9), QStringLiteral("3.13"));
    EXPECT_EQ(chart->caption(10), QStringLiteral("kept"));
}

// A WindowActivate event sets MainWindowActive without marking the page layout done. Only
// Form_Deactivate clears the flag, and it also stops quick log recording.
TEST_F(ScreenTest, ActivationFlagsFollowTheProgramsWindowsOnly) {
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activate);
    EXPECT_TRUE(window->Flags().MainWindowActive);
    EXPECT_FALSE(state.page.PageLayoutDone);

    // Focus going to another program is no deactivation.
    state.QuickLogRecording = true;
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(window.get(), &deactivate);
    EXPECT_TRUE(window->Flags().MainWindowActive);
    EXPECT_TRUE(state.QuickLogRecording);

    window->Form_Deactivate();
    EXPECT_FALSE(window->Flags().MainWindowActive);
    EXPECT_FALSE(state.QuickLogRecording);
}

} // namespace
} // namespace kv::test
