// SPDX-License-Identifier: GPL-3.0-or-later
// The 3D chart window on a fake chart: what opening builds, the type buttons, the view buttons
// and their captions, the read-outs of a chosen point, and closing.

#include "fake_main_window.h"
#include "fake_map_chart.h"
#include "map_dump_maker.h"
#include "maps/form5.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Each test sets the state first and then calls Open, because Form_Load reads the dump,
// MapDumpReady and StatusE when it builds the chart.
class Form5Test : public ::testing::Test {
  protected:
    void Open() {
        // The factory stores the fake chart it creates in chart, so chart stays null until Open
        // has run.
        window = new Form5(state, mainWindow, FakeMapChartFactory(&chart));
        window->setAttribute(Qt::WA_DeleteOnClose); // as its window slot opens it
        window->Form_Load();
    }
    void TearDown() override { delete window.data(); }

    std::string Text(const QLabel* label) const { return label->text().toStdString(); }
    std::string Text(const QPushButton* button) const { return button->text().toStdString(); }

    ConsoleState state;
    FakeMainWindow mainWindow;
    FakeMapChart* chart = nullptr;
    QPointer<Form5> window;
};

// values[15][0] is chart row 16, column 1, which holds cell 16 of map row 1. The chart is
// transposed from the dump. Command2, the Line button, starts disabled because Line is the current
// type. Focus starts on Command1.
TEST_F(Form5Test, OpensOnTheDumpAsALineChartAtTheStartAngles) {
    state.receiver.MapDumpText = MapDumpText();
    state.receiver.MapDumpReady = true;
    state.live.StatusE = 4;
    Open();

    EXPECT_EQ(window->windowTitle(), "Korvadyne 3D Chart");
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(mainWindow.shown);
    EXPECT_DOUBLE_EQ(chart->data().values[15][0], MapCellNumber(1, 16)); // map row 1, cell 16
    EXPECT_EQ(chart->data().columnLabels, ChartColumnLabels(4));
    EXPECT_EQ(chart->type(), MapChartType::Line);
    EXPECT_EQ(chart->rotation(), 45);
    EXPECT_EQ(chart->elevation(), 15);
    EXPECT_FALSE(window->Command2->isEnabled());
    EXPECT_TRUE(window->Command3->isEnabled());
    EXPECT_EQ(window->focusWidget(), window->Command1);
    EXPECT_EQ(Text(window->Command1), "E&xit 3D Chart");
    EXPECT_EQ(mainWindow.sent, "") << "the window itself sends nothing";
}

// With MapDumpReady false every value is zero even though an old dump is present, and the columns
// take the empty chart's labels.
TEST_F(Form5Test, WithoutADumpEveryPointIsZeroUnderTheEmptyChartLabels) {
    state.receiver.MapDumpText = MapDumpText(); // an old dump, but no fresh one arrived
    state.receiver.MapDumpReady = false;
    Open();
    EXPECT_EQ(chart->data().values, MapGrid{});
    EXPECT_EQ(chart->data().columnLabels, EmptyChartColumnLabels());
    EXPECT_EQ(chart->data().rowLabels, ChartRowLabels());
}

// A point is chosen before each click so the read-outs start non-empty. After the click, only the
// clicked button is disabled, all three read-outs are empty and the chosen point resets to (0, 0).
// The cases end on Command2, bringing the chart back to Line.
TEST_F(Form5Test, ATypeButtonDisablesItselfEnablesTheOthersAndEmptiesTheReadouts) {
    Open();
    struct Case {
        QPushButton* button;
        MapChartType type;
    };
    const Case cases[] = {{window->Command3, MapChartType::Bar},
                          {window->Command4, MapChartType::Area},
                          {window->Command5, MapChartType::Step},
                          {window->Command2, MapChartType::Line}};
    for (const Case& c : cases) {
        chart->choosePoint(2, 3);
        ASSERT_FALSE(Text(window->Label1).empty());
        c.button->click();
        EXPECT_EQ(chart->type(), c.type);
        for (const Case& other : cases) {
            EXPECT_EQ(other.button->isEnabled(), other.button != c.button)
                << Text(c.button) << " then " << Text(other.button);
        }
        EXPECT_EQ(Text(window->Label1), "");
        EXPECT_EQ(Text(window->Label2), "");
        EXPECT_EQ(Text(window->Label3), "");
        EXPECT_EQ(chart->currentPoint(), std::make_pair(0, 0)) << "the mark goes too";
    }
}

// Each click adds 15 to the rotation, so 45 becomes 60. Twenty more clicks reach 360, which is
// kept, and the next goes to 0 because 375 is above 360. Elevation climbs 15 + 5 × 15 = 90, then
// falls to 0 without changing the rotation.
TEST_F(Form5Test, RotateAndElevateStepTheViewAndShowTheAngle) {
    Open();
    window->Command8->click();
    EXPECT_EQ(chart->rotation(), 60);
    EXPECT_EQ(chart->elevation(), 15);
    EXPECT_EQ(Text(window->Command8), "&Rotation = 60\u00B0");
    for (int i = 0; i < 20; ++i) {
        window->Command8->click();
    }
    EXPECT_EQ(chart->rotation(), 360);
    window->Command8->click();
    EXPECT_EQ(chart->rotation(), 0);
    EXPECT_EQ(Text(window->Command8), "&Rotation = 0\u00B0");

    for (int i = 0; i < 5; ++i) {
        window->Command7->click();
    }
    EXPECT_EQ(chart->elevation(), 90);
    EXPECT_EQ(Text(window->Command7), "&Elevation = 90\u00B0");
    window->Command7->click();
    EXPECT_EQ(chart->elevation(), 0);
    EXPECT_EQ(chart->rotation(), 0) << "elevating keeps the rotation";
}

// Steps start from the angle the chart reports: 100.5 + 15 = 115.5 rounds to 116, and 22.5 + 15 =
// 37.5 rounds to 38. Stepping the rotation leaves the elevation at its unrounded 22.5.
TEST_F(Form5Test, TheViewContinuesFromWhereTheMouseLeftIt) {
    Open();
    chart->turnTo(100.5, 22.5);
    window->Command8->click();
    EXPECT_EQ(chart->rotation(), 116); // 115.5, halves to even
    EXPECT_EQ(chart->elevation(), 22.5);
    window->Command7->click();
    EXPECT_EQ(chart->elevation(), 38); // 37.5
}

// Command6 restores 45 and 15, resets both captions and empties the read-outs. Command9 does the
// same view reset and then moves focus to Command6.
TEST_F(Form5Test, ResetAndTheHintButtonGoBackToTheStartView) {
    Open();
    window->Command8->click();
    window->Command7->click();
    chart->choosePoint(1, 1);
    window->Command6->click();
    EXPECT_EQ(chart->rotation(), 45);
    EXPECT_EQ(chart->elevation(), 15);
    EXPECT_EQ(Text(window->Command8), "&Rotate Chart");
    EXPECT_EQ(Text(window->Command7), "&Elevate Chart");
    EXPECT_EQ(Text(window->Label1), "");

    window->Command8->click();
    window->Command9->click();
    EXPECT_EQ(chart->rotation(), 45);
    EXPECT_EQ(Text(window->Command8), "&Rotate Chart");
    EXPECT_EQ(window->focusWidget(), window->Command6);
}

// choosePoint takes a chart column and row. Column 9, row 1 holds cell 1 of map row 9. StatusE 12
// sets both bits, so the column label tests bit 2 first (5000) while the RPM read-out tests bit 3
// first (6500). Row 1 reads the last load label, L16, and row 16 reads the first, L1.
TEST_F(Form5Test, AChosenPointShowsItsRpmLoadAndValue) {
    state.receiver.MapDumpText = MapDumpText();
    state.receiver.MapDumpReady = true;
    state.live.StatusE = 12; // bits 2 and 3: the chart says 5000, the read-out 6500
    for (int i = 0; i < 16; ++i) {
        state.page.LoadAxisLabels[i] = std::string("L").append(std::to_string(i + 1));
    }
    Open();
    EXPECT_EQ(chart->data().columnLabels[8], "5000");

    chart->choosePoint(9, 1);
    EXPECT_EQ(Text(window->Label1), "6500");
    EXPECT_EQ(Text(window->Label2), "L16");
    EXPECT_EQ(Text(window->Label3), "9.01"); // cell 1 of map row 9
    EXPECT_EQ(chart->currentPoint(), std::make_pair(9, 1));

    chart->choosePoint(1, 16);
    EXPECT_EQ(Text(window->Label1), "1000");
    EXPECT_EQ(Text(window->Label2), "L1");
    EXPECT_EQ(Text(window->Label3), "1.16"); // cell 16 of map row 1

    // A column alone: its RPM, the load and value emptied.
    window->MSChart1_SeriesSelected(8);
    EXPECT_EQ(Text(window->Label1), "LOAD");
    EXPECT_EQ(Text(window->Label2), "");
    EXPECT_EQ(Text(window->Label3), "");
}

// A zero value is formatted with two decimals rather than as a bare 0.
TEST_F(Form5Test, AZeroPointReadsAsZeroWithTwoDecimals) {
    Open();
    chart->choosePoint(4, 4);
    EXPECT_EQ(Text(window->Label3), "0.00");
}

TEST_F(Form5Test, ExitShowsTheMainWindowAgainAndUnloads) {
    Open();
    window->Command1->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mainWindow.shown);
    EXPECT_TRUE(window.isNull());
}

} // namespace
} // namespace kv::test
