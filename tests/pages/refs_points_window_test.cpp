// SPDX-License-Identifier: GPL-3.0-or-later
// The REFs points on the main window: the display formats of the REFs block, the previous curve
// of the load pages, the cursor marker and the live highlight, the programmer screen's value
// copied while programming, and point numbers that name no control.

#include "core/numeric.h"
#include "pages_window_fixture.h"

#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <optional>
#include <vector>

namespace kv::test {
namespace {

using RefsPointsTest = PagesWindowTest;

// Expected colours. The live point is highlighted in blue in view mode and red while programming,
// with white text. Other points show blue text on white, and the programmer's marker is yellow.
const QColor kWhite{255, 255, 255};
const QColor kBlue{0, 0, 255};
const QColor kRed{255, 0, 0};
const QColor kYellow{255, 255, 0};

// `number` right-aligned in `width` characters, padded with `pad`.
std::string Padded(int number, int width, char pad = ' ') {
    const std::string digits = std::to_string(number);
    // Width must be at least the number of characters in the number, minus sign included.
    // Padded(7, 3) gives "  7", and Padded(25, 4, '0') gives "0025".
    return std::string(static_cast<std::size_t>(width) - digits.size(), pad) + digits;
}

// A full REFs block: sixteen fields of `width` characters, point i holding i * scale.
std::string FullBlock(int width, int scale) {
    std::string block;
    // FullBlock(3, 2) gives "  2  4  6" up to " 32": 48 characters, point n holding 2n.
    for (int i = 1; i <= 16; ++i) {
        block += Padded(i * scale, width);
    }
    return block;
}

// A full block of the decimal format: "x0025" is shown as "00.25".
std::string DecimalBlock(int hundredthsPerPoint) {
    std::string block;
    for (int i = 1; i <= 16; ++i) {
        // DecimalBlock(25) makes point 16 the field "x0400", which is shown as "04.00" and plotted
        // as 4.
        block += 'x';
        block += Padded(i * hundredthsPerPoint, 4, '0');
    }
    return block;
}

// Copies one chart channel's samples, so whole traces can be compared with ==.
std::vector<double> Trace(const StripChart& chart, int channel) {
    const auto& values = chart.data().channelValues(channel);
    return {values.begin(), values.end()};
}

TEST_F(RefsPointsTest, EachFormatReadsFieldsOfItsWidthAndShortBlocksLeaveTheRestEmpty) {
    struct Case {
        char page;
        std::string block;                 // sent without the closing ETX
        std::vector<std::string> captions; // REFS(1), REFS(2)
        std::string missing;               // REFS(16), whose field the block lacks
        std::vector<double> plotted;       // trace 0 samples 1, 2 and 16; empty: not plotted
    };
    // Each block holds only two fields of its page's width. For example, 'J' reads width 5: "
    // 105" and "   -3". 'T' reads the decimal fields "x1234" and "=0567".
    const Case cases[] = {
        {'S', "   100  -2.5", {"   100", "  -2.5"}, "", {}},
        {'J', "  105   -3", {"  105", "   -3"}, "", {105, -3, 0}},
        {'T', "x1234=0567", {"12.34", "05.67"}, ".", {12.34, 5.67, 0}},
        {'W', " 12-05", {" 12%", "-05%"}, "%", {12, -5, 0}},
        {'w', "-05 12", {"-05 \xB0", " 12 \xB0"}, " \xB0", {-5, 12, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("page ") + c.page);
        FeedWithBlock(PageFrame(c.page), c.block);
        ASSERT_TRUE(dialogs.messages().empty());
        EXPECT_EQ(RefsCaption(1), c.captions[0]);
        EXPECT_EQ(RefsCaption(2), c.captions[1]);
        // Field 16 is absent, so its caption is the format applied to an empty field: "" for Raw6,
        // "." for decimal, "%" for percent and " \xB0" for degrees.
        EXPECT_EQ(RefsCaption(16), c.missing);
        const std::vector<double> trace = Trace(*window->Strip1, 0);
        // The Raw6 page 'S' plots nothing, matching RefsFormatPlots.
        if (c.plotted.empty()) {
            EXPECT_TRUE(trace.empty());
            continue;
        }
        // A plotted format always yields sixteen samples, and a missing field plots as 0.
        ASSERT_EQ(trace.size(), 16u);
        EXPECT_EQ((std::vector<double>{trace[0], trace[1], trace[15]}), c.plotted);
    }
}

TEST_F(RefsPointsTest, TheDecimalFormatShowsThePreviousCurveOnTraceOne) {
    const std::string first = DecimalBlock(10);  // 0.10 ... 1.60
    const std::string second = DecimalBlock(25); // 0.25 ... 4.00
    const std::vector<double> firstValues = [] {
        std::vector<double> v;
        for (int i = 1; i <= 16; ++i) {
            v.push_back(i * 0.1);
        }
        return v;
    }();
    const StripChart& chart = *window->Strip1;

    // The 'i' frame sets the function name "IGNrp". Chart title 10 after the first decimal block
    // still carries that name, while the second 'T' block's title shows the frame's own "ABCDE".
    FeedWithBlock(PageFrame('i').Set(5, "IGNrp"), FullBlock(3, 1));
    FeedWithBlock(PageFrame('T'), first);
    EXPECT_EQ(RefsCaption(1), "00.10");
    // Trace one holds sixteen zeros, not an empty series, before any earlier decimal curve exists.
    EXPECT_EQ(Trace(chart, 1), std::vector<double>(16, 0.0)); // nothing to compare with yet
    ASSERT_EQ(Trace(chart, 0).size(), 16u);
    EXPECT_DOUBLE_EQ(Trace(chart, 0)[15], 1.6);
    EXPECT_EQ(chart.caption(10), QStringLiteral("IGNrp MAP"));
    EXPECT_TRUE(pages->Refs().PreviousCurveValid);

    // The same page's block again: the shown values become the previous curve.
    FeedWithBlock(PageFrame('T'), second);
    EXPECT_EQ(RefsCaption(16), "04.00");
    const std::vector<double> previous = Trace(chart, 1);
    ASSERT_EQ(previous.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_DOUBLE_EQ(previous[static_cast<std::size_t>(i)],
                         firstValues[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(chart.caption(10), QStringLiteral("ABCDE MAP"));

    // Another format in between forgets the previous curve, and so does a reset panel.
    for (const char page : {'i', 'P'}) {
        SCOPED_TRACE(std::string("after page ") + page);
        FeedWithBlock(PageFrame(page), FullBlock(6, 1));
        EXPECT_FALSE(pages->Refs().PreviousCurveValid);
        FeedWithBlock(PageFrame('t'), second);
        EXPECT_EQ(Trace(chart, 1), std::vector<double>(16, 0.0));
    }
}

TEST_F(RefsPointsTest, TheLiveHighlightMovesFromOnePointToTheNextInOneFrame) {
    FeedWithBlock(PageFrame('i'), FullBlock(3, 2));
    struct Step {
        int liveRef;
        bool programming;
        QColor back; // of REFS(liveRef)
    };
    // Point 5 and then point 3 move the highlight backwards. The red cases also check that
    // programming mode is recorded in RefsEditMode.
    const Step steps[] = {{3, false, kBlue}, {4, false, kBlue}, {5, true, kRed}, {3, true, kRed}};
    int before = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("live point " + std::to_string(step.liveRef));
        // The screen shows the point's own value, so programming changes nothing here.
        TestFrame frame = PageFrame('i');
        // With FullBlock(3, 2), point n holds 2n, so the screen value Padded(2n, 5) equals the
        // caption's number.
        WithLiveRef(frame, step.liveRef).Set(16, Padded(step.liveRef * 2, 5));
        if (step.programming) {
            Programming(frame);
        }
        FeedFrame(frame);
        EXPECT_EQ(BackColour(REFS(step.liveRef)), step.back);
        EXPECT_EQ(ForeColour(REFS(step.liveRef)), kWhite);
        if (before != 0) {
            EXPECT_EQ(BackColour(REFS(before)), kWhite);
            EXPECT_EQ(ForeColour(REFS(before)), kBlue);
        }
        // After each frame, exactly one of the sixteen points may have a non-white background.
        int highlighted = 0;
        for (int i = 1; i <= 16; ++i) {
            highlighted += BackColour(REFS(i)) != kWhite ? 1 : 0;
        }
        EXPECT_EQ(highlighted, 1);
        EXPECT_EQ(pages->Refs().RefsEditMode, step.programming);
        // The chart's cursor follows and reads the point's value.
        EXPECT_EQ(window->Strip1->cursor(), step.liveRef);
        // Chart caption 9 reads the cursor point's value with two decimals. Point 3 holds 6, so it
        // reads "6.00".
        EXPECT_EQ(FromLatin1(window->Strip1->caption(9)), std::to_string(step.liveRef * 2) + ".00");
        before = step.liveRef;
    }

    // While the mouse holds the chart, the highlight moves but the cursor stays.
    QTest::mousePress(window->Strip1, Qt::LeftButton, {}, window->Strip1->rect().center());
    const double held = window->Strip1->cursor();
    TestFrame frame = PageFrame('i');
    // Picks point 10 when the held cursor is on 9, so the new live point always differs from where
    // the cursor is held.
    FeedFrame(WithLiveRef(frame, held == 9 ? 10 : 9));
    EXPECT_EQ(window->Strip1->cursor(), held);
    EXPECT_EQ(BackColour(REFS(held == 9 ? 10 : 9)), kBlue);
    QTest::mouseRelease(window->Strip1, Qt::LeftButton, {}, window->Strip1->rect().center());
    // After release, the same frame again moves the cursor to the live point.
    FeedFrame(frame);
    EXPECT_EQ(window->Strip1->cursor(), held == 9 ? 10 : 9);
}

TEST_F(RefsPointsTest, TheMouseOnTheChartGivesTheKeyboardBackToTheKeyCodeBox) {
    FeedWithBlock(PageFrame('i'), FullBlock(3, 1));
    // Parented to the client widget, which owns it. It only gives focus somewhere other than the
    // key code box.
    auto* other = new QLineEdit(window->client);
    other->show();
    const QPoint middle = window->Strip1->rect().center();

    other->setFocus();
    ASSERT_EQ(window->focusWidget(), other);
    QTest::mousePress(window->Strip1, Qt::LeftButton, {}, middle); // the cursor event
    // Both press and release hand focus back to Key_Pressed. The press also sets ChartHeld, and
    // the release clears it.
    EXPECT_TRUE(window->Flags().ChartHeld);
    EXPECT_EQ(window->focusWidget(), window->Key_Pressed);

    other->setFocus();
    ASSERT_EQ(window->focusWidget(), other);
    QTest::mouseRelease(window->Strip1, Qt::LeftButton, {}, middle);
    EXPECT_FALSE(window->Flags().ChartHeld);
    EXPECT_EQ(window->focusWidget(), window->Key_Pressed);
}

TEST_F(RefsPointsTest, OneMarkerStandsOnThePointOfTheProgrammersCursor) {
    FeedWithBlock(PageFrame('i'), FullBlock(3, 1));
    // Includes 16, the last point, and 0, which has a spare marker outside the sixteen points.
    for (const int screenRef : {3, 5, 16, 0, 1}) {
        SCOPED_TRACE("screen point " + std::to_string(screenRef));
        TestFrame frame = PageFrame('i');
        FeedFrame(WithScreenRef(frame, screenRef));
        // Marker 0 is checked only when it is the screen point. Markers 1 to 16 must otherwise be
        // blank, unframed and unfilled.
        for (int i = 0; i <= 16; ++i) {
            QLabel* marker = current(i);
            if (i == screenRef) {
                EXPECT_EQ(Caption(marker), ">") << i;
                EXPECT_EQ(marker->frameShape(), QFrame::Box) << i;
                EXPECT_TRUE(marker->autoFillBackground()) << i;
                EXPECT_EQ(BackColour(marker), kYellow) << i;
            } else if (i != 0) {
                EXPECT_EQ(Caption(marker), "") << i;
                EXPECT_EQ(marker->frameShape(), QFrame::NoFrame) << i;
                EXPECT_FALSE(marker->autoFillBackground()) << i;
            }
        }
    }
}

// Feeds frames whose live point is 4 and whose programmer screen shows a chosen value, in view or
// programming mode.
class ScreenValueTest : public RefsPointsTest {
  protected:
    // A frame with live point 4 and `value` as the programmer screen's cell value.
    static TestFrame ShowingValue(char page, const char* value, bool programming) {
        TestFrame frame = PageFrame(page);
        WithLiveRef(frame, 4).Set(16, value);
        return programming ? Programming(frame) : frame;
    }
};

TEST_F(ScreenValueTest, ProgrammingCopiesTheScreenValueByPageAndRedraws) {
    struct Case {
        char page;
        std::string block;                  // point 4 reads as 4
        std::optional<std::string> caption; // REFS(4) afterwards; nullopt: unchanged
    };
    // Degree pages 'm' and 'i' gain the degree sign. Percent, Raw5 and decimal pages take the
    // value as sent. Raw6 pages and the unknown page 'q' leave the caption alone.
    const Case cases[] = {
        {'m', FullBlock(3, 1), "  105\xB0"},  {'i', FullBlock(3, 1), "  105\xB0"},
        {'W', FullBlock(3, 1), "  105"},      {'J', FullBlock(5, 1), "  105"},
        {'t', DecimalBlock(100), "  105"},    {'S', FullBlock(6, 1), std::nullopt},
        {'X', FullBlock(6, 1), std::nullopt}, {'q', FullBlock(6, 1), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("page ") + c.page);
        // Loaded in view mode, so the screen value "    7" is not copied and REFS(4) still reads
        // 4.
        FeedWithBlock(ShowingValue(c.page, "    7", false), c.block);
        ASSERT_EQ(NumericValue(RefsCaption(4)), 4);
        const std::string before = RefsCaption(4);
        const int samplesBefore = window->Strip1->pointCount();
        // Moves the cursor away so that the checks below prove the redraw puts it back on live
        // point 4.
        window->Strip1->setCursor(1);

        FeedFrame(ShowingValue(c.page, "  105", true));
        ASSERT_TRUE(dialogs.messages().empty());
        if (!c.caption) {
            EXPECT_EQ(RefsCaption(4), before);
            EXPECT_EQ(window->Strip1->pointCount(), samplesBefore);
            continue;
        }
        EXPECT_EQ(RefsCaption(4), *c.caption);
        // The curve is drawn again from the captions, the cursor on the live point.
        const std::vector<double> trace = Trace(*window->Strip1, 0);
        ASSERT_EQ(trace.size(), 16u);
        // Sample 3 is point 4, now 105. Sample 4 is point 5, still 5 from the block;
        // DecimalBlock(100) gives "x0500", which is also 5.
        EXPECT_EQ(trace[3], 105);
        EXPECT_EQ(trace[4], 5);
        // The redraw leaves trace one empty, unlike the sixteen zeros a decimal block gives.
        EXPECT_TRUE(Trace(*window->Strip1, 1).empty());
        EXPECT_EQ(window->Strip1->cursor(), 4);
        EXPECT_EQ(window->Strip1->caption(9), QStringLiteral("105.00"));

        // A screen value equal to the caption's number changes nothing.
        REFS(4)->setText(QStringLiteral("105.0"));
        FeedFrame(ShowingValue(c.page, "  105", true));
        EXPECT_EQ(RefsCaption(4), "105.0");
    }
}

TEST_F(ScreenValueTest, ViewModeNeverCopiesTheScreenValue) {
    FeedWithBlock(ShowingValue('m', "    7", false), FullBlock(3, 1));
    FeedFrame(ShowingValue('m', "  105", false));
    FeedFrame(ShowingValue('m', "  -20", false));
    // Neither screen value reached the caption; it keeps the block's point 4 in the degree format.
    EXPECT_EQ(RefsCaption(4), "  4 \xB0");
    EXPECT_FALSE(pages->Refs().RefsEditMode);
}

TEST_F(ScreenValueTest, TheEditModeLastSeenWithThePanelShownIsKeptWhileItIsHidden) {
    FeedWithBlock(ShowingValue('i', "    4", true), FullBlock(3, 1));
    FeedFrame(ShowingValue('i', "    4", true));
    ASSERT_TRUE(pages->Refs().RefsEditMode);

    // With the panel hidden the mode is not looked at again, so the programming mode seen
    // last still lets the screen value through.
    window->REFs_Frame->hide();
    // This frame is in view mode, but the hidden panel keeps the programming mode recorded
    // earlier.
    FeedFrame(ShowingValue('i', "   30", false));
    EXPECT_TRUE(pages->Refs().RefsEditMode);
    EXPECT_EQ(RefsCaption(4), "   30\xB0");
}

TEST_F(RefsPointsTest, PointNumbersThatNameNoControlEndInTheReceiversErrorPath) {
    struct Case {
        const char* what;
        std::size_t position;
        int code;
        bool fails;
        bool panelShown;
    };
    // Codes start at 47 for point 0. 47 - 5 stands for a point below 0, and 47 + 17 for point 17.
    const Case cases[] = {
        {"live point 0 is read as point 1", 69, 47, false, true},
        {"live point 17 and above are read as point 1", 69, 47 + 17, false, true},
        {"a live point below 0 is read as point 1", 69, 47 - 5, false, true},
        {"screen point 0 marks the spare marker", 2, 47, false, true},
        {"screen point 17 while the panel is shown", 2, 47 + 17, true, true},
        {"screen point 17 while the panel is hidden", 2, 47 + 17, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from no messages and a fresh connection, because a failing case resets
        // the link.
        dialogs.clear();
        Connect(1);
        // Page 'D' shows only the help, so the panel is hidden for the last case.
        FeedWithBlock(PageFrame(c.panelShown ? 'i' : 'D'), FullBlock(3, 1));
        ASSERT_EQ(IsShown(window->REFs_Frame), c.panelShown);
        const int beeps = sound.beeps();

        TestFrame frame = PageFrame('i');
        FeedFrame(frame.SetCode(c.position, c.code));
        if (c.fails) {
            // The failure shows one "ON Comm Error # 2" message, beeps once more and resets
            // LiveRefText to "0".
            EXPECT_EQ(MessageTexts(), std::vector<std::string>{"ON Comm Error # 2"});
            EXPECT_EQ(sound.beeps(), beeps + 1);
            EXPECT_EQ(state.live.LiveRefText, "0"); // the link state was reset
            continue;
        }
        EXPECT_TRUE(dialogs.messages().empty());
    }

    // The spare marker takes screen point 0; live point 0 is read as point 1.
    Connect(1);
    FeedWithBlock(PageFrame('i'), FullBlock(3, 1));
    TestFrame zero = PageFrame('i');
    // Both numbers are 0. The spare marker shows it, while the highlight goes to point 1 and never
    // to REFS(0).
    FeedFrame(WithScreenRef(WithLiveRef(zero, 0), 0));
    EXPECT_NE(BackColour(REFS(0)), kBlue);
    EXPECT_EQ(BackColour(REFS(1)), kBlue);
    EXPECT_EQ(Caption(current(0)), ">");
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(BackColour(REFS(i)), i == 1 ? kBlue : kWhite) << i;
        EXPECT_EQ(Caption(current(i)), "") << i;
    }
    TestFrame capped = PageFrame('i');
    // 40 is past point 16, so LiveRef is stored as 1.
    FeedFrame(WithLiveRef(capped, 40));
    EXPECT_EQ(state.live.LiveRef, 1);
    EXPECT_EQ(BackColour(REFS(1)), kBlue);
}

TEST_F(RefsPointsTest, ClearingTheValuesKeepsHighlightAndMarkers) {
    FeedWithBlock(PageFrame('i'), FullBlock(3, 1));
    TestFrame frame = PageFrame('i');
    FeedFrame(WithScreenRef(WithLiveRef(frame, 6), 2));
    ASSERT_EQ(BackColour(REFS(6)), kBlue);

    TestFrame help = PageFrame('D');
    // The help page's steps clear the values and reset the text colour. The highlight on point 6
    // and the marker on point 2 stay.
    FeedWithBlock(WithScreenRef(WithLiveRef(help, 6), 2), FullBlock(3, 1));
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(RefsCaption(i), "") << i;
        EXPECT_EQ(ForeColour(REFS(i)), kBlue) << i;
    }
    EXPECT_EQ(BackColour(REFS(6)), kBlue);
    EXPECT_EQ(Caption(current(2)), ">");

    // The disconnected look clears them too, and hides the panel with its title.
    FeedWithBlock(PageFrame('i'), FullBlock(3, 1));
    ASSERT_EQ(RefsCaption(1), "  1 \xB0");
    ASSERT_TRUE(IsShown(window->Label_Ref));
    // Clears the captions, as the help page does, and also hides both the panel and its title
    // label.
    window->disconnect_Click();
    EXPECT_EQ(RefsCaption(1), "");
    EXPECT_FALSE(IsShown(window->REFs_Frame));
    EXPECT_FALSE(IsShown(window->Label_Ref));
}

} // namespace
} // namespace kv::test
