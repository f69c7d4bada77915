// SPDX-License-Identifier: GPL-3.0-or-later
// The matrix tables on the real main window: T and "Matrix Tables" read the map through the
// one map-dump wait, the grids follow the live cell and the cursor frame by frame, and H,
// Shift and Ctrl keep the cell history.

#include "tables_window_fixture.h"

#include <QAction>
#include <cstdio>

namespace kv::test {
namespace {

constexpr int kKeyT = 84;
constexpr int kKeyH = 72;
constexpr int kKeyShift = 16;
constexpr int kKeyCtrl = 17;

// A dump in which each cell shows its own row and column ("rr.cc"); cell 5 has no value.
std::string NumberedDump() {
    std::string dump;
    for (int row = 1; row <= 16; ++row) {
        for (int column = 1; column <= 16; ++column) {
            char cell[8];
            std::snprintf(cell, sizeof cell, "x%02d%02d", row, column);
            dump += cell;
        }
    }
    dump[4 * 5] = '=';
    return dump;
}

std::string RowColumn(int row, int column) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d.%02d", row, column);
    return text;
}

class MatrixTablesWindowTest : public TablesWindowTest {
  protected:
    // Connects, lets a frame with StatusE bit 2 set through, and loads the table with T; the
    // ECU answers with a frame carrying `dump`.
    void LoadWithT(const std::string& dump, CellPosition cursor = {1, 1},
                   CellPosition live = {2, 3}) {
        Connect(1);
        FeedFrame(GridFrame(cursor, live, 'i').SetCode(76, 64 | 4));
        port.clearWritten();
        Later([=, this] {
            Feed(GridFrame(cursor, live, 'z').SetCode(76, 64 | 4).WireWithBlock(dump));
        });
        window->Form_KeyDown(kKeyT, 0);
    }
    void CheckAllWhiteBut(std::initializer_list<std::pair<CellPosition, QColor>> marked) {
        for (int row = 1; row <= 16; ++row) {
            for (int column = 1; column <= 16; ++column) {
                QColor expected = look::kWhite;
                for (const auto& [cell, colour] : marked) {
                    if (cell == CellPosition{row, column}) {
                        expected = colour;
                    }
                }
                EXPECT_EQ(CellColour(row, column), expected) << row << "," << column;
            }
        }
    }
};

TEST_F(MatrixTablesWindowTest, TReadsTheWholeTableWhileFramesKeepComing) {
    std::string lineDuringWait;
    QColor lineColourDuringWait;
    std::string rxDuringWait;
    Connect(1);
    FeedFrame(GridFrame({1, 1}, {2, 3}, 'i').SetCode(76, 64 | 4));
    port.clearWritten();
    sound.clear();
    Later([&] {
        lineDuringWait = Lcd(1);
        lineColourDuringWait = BackColour(window->LCD(1));
        rxDuringWait = Caption(window->DataFRAME->RxData_Label);
        Feed(GridFrame({1, 1}, {2, 3}, 'z').SetCode(76, 64 | 4).WireWithBlock(NumberedDump()));
    });

    window->Form_KeyDown(kKeyT, 0);

    EXPECT_EQ(port.written(), "z");
    EXPECT_EQ(lineDuringWait, "Loading Table...");
    EXPECT_EQ(lineColourDuringWait, look::kRed);
    EXPECT_EQ(rxDuringWait, "Loading");
    // The dump's own frame went through the screen mirror meanwhile.
    EXPECT_NE(Lcd(1), "Loading Table...");
    EXPECT_EQ(Caption(window->DataFRAME->RxData_Label), "1281");

    EXPECT_TRUE(IsShown(window->TABLE_LOAD1));
    EXPECT_TRUE(window->Frame1->isHidden());
    EXPECT_TRUE(window->MSChart1->isHidden());
    EXPECT_FALSE(state.receiver.MapDumpReady);
    EXPECT_EQ(sound.beeps(), 0);

    for (int row = 1; row <= 16; ++row) {
        for (int column = 1; column <= 16; ++column) {
            const std::string expected = row == 1 && column == 5 ? "--.--" : RowColumn(row, column);
            EXPECT_EQ(CellText(row, column), expected) << row << "," << column;
        }
    }
    ASSERT_TRUE(state.page.LoadAxisValid);
    // StatusE with neither bit 0 nor bit 1, page "z": vacuum up to 20 psi.
    const char* const loadHeaders[16] = {"30 Hg", "25 Hg", "20 Hg", "15 Hg", "10 Hg", " 5 Hg",
                                         " 0 Hg", " 2psi", " 4psi", " 6psi", " 8psi", "10psi",
                                         "14psi", "16psi", "18psi", "20psi"};
    for (int j = 1; j <= 16; ++j) {
        EXPECT_EQ(Caption(window->COL0(j)), loadHeaders[j - 1]) << "COL0(" << j << ")";
    }
    EXPECT_EQ(Caption(window->COL0(0)), "Table1");
    EXPECT_EQ(Caption(window->COL0(17)), "Table2");
    EXPECT_EQ(Caption(window->RPM(1, 0)), "Idle");
    EXPECT_EQ(Caption(window->RPM(1, 17)), "Aux");
    EXPECT_EQ(Caption(window->RPM(8, 0)), "Load");
    EXPECT_EQ(Caption(window->RPM(16, 0)), "12000");
    EXPECT_EQ(Caption(window->RPM(16, 17)), "12000");

    // The fill left every cell white; the next frame marks the live and cursor cells again.
    CheckAllWhiteBut({});
    FeedFrame(GridFrame({1, 1}, {2, 3}));
    CheckAllWhiteBut({{{2, 3}, kCyan}, {{1, 1}, look::kYellow}});
}

TEST_F(MatrixTablesWindowTest, FromTheMenuWithThePortClosedOnlyHeadersAndDots) {
    state.live.StatusE = 8; // the 10000 RPM range
    port.clearWritten();

    Item("MatrixTable")->trigger();

    EXPECT_EQ(port.written(), "");
    EXPECT_TRUE(IsShown(window->TABLE_LOAD1));
    EXPECT_EQ(sound.beeps(), 0);
    for (int row = 1; row <= 16; ++row) {
        for (int column = 1; column <= 16; ++column) {
            EXPECT_EQ(CellText(row, column), ".") << row << "," << column;
        }
    }
    EXPECT_EQ(Caption(window->RPM(1, 0)), "1000");
    EXPECT_EQ(Caption(window->RPM(1, 17)), "Aux");
    EXPECT_EQ(Caption(window->RPM(16, 0)), "10000");
    EXPECT_EQ(Caption(window->COL0(1)), "30 Hg");
    EXPECT_EQ(Caption(window->COL0(16)), "20psi");
}

TEST_F(MatrixTablesWindowTest, TDoesNothingWhileNotConnected) {
    window->Form_KeyDown(kKeyT, 0);
    EXPECT_TRUE(window->TABLE_LOAD1->isHidden());
    EXPECT_EQ(CellText(1, 1), "");
}

TEST_F(MatrixTablesWindowTest, WithoutAnAnswerTheLoadEndsAfterTenSecondsWithEmptyCells) {
    Connect(1);
    std::function<void()> framesWithoutDump = [&] {
        if (!wait->Waiting()) {
            return;
        }
        FeedFrame(GridFrame({1, 1}, {2, 3}));
        Advance(250);
        Later(framesWithoutDump);
    };
    Later(framesWithoutDump);
    sound.clear();

    window->Form_KeyDown(kKeyT, 0);

    EXPECT_EQ(sound.beeps(), 1);
    EXPECT_TRUE(state.LinkConnected);
    EXPECT_EQ(CellText(1, 1), ".");
    EXPECT_EQ(CellText(16, 16), ".");
    EXPECT_EQ(Caption(window->RPM(16, 0)), "9000");
}

TEST_F(MatrixTablesWindowTest, ADumpComingAfterTheTimeLimitDoesNotAnswerTheNextLoad) {
    Connect(1);
    std::function<void()> framesWithoutDump = [&] {
        if (!wait->Waiting()) {
            return;
        }
        FeedFrame(GridFrame({1, 1}, {2, 3}));
        Advance(250);
        Later(framesWithoutDump);
    };
    Later(framesWithoutDump);
    window->Form_KeyDown(kKeyT, 0);
    QCoreApplication::processEvents(); // the last step posted finds the wait over
    ASSERT_EQ(CellText(1, 1), ".");

    // The ECU answers late, after the load gave up.
    std::string lateDump = NumberedDump();
    lateDump.replace(0, 5, " 9999");
    FeedFrame(GridFrame({1, 1}, {2, 3}));
    Feed(GridFrame({1, 1}, {2, 3}).WireWithBlock(lateDump));
    ASSERT_TRUE(state.receiver.MapDumpReady);

    // The next load waits for the answer to its own request.
    Later([&] { Feed(GridFrame({1, 1}, {2, 3}).WireWithBlock(NumberedDump())); });
    window->Form_KeyDown(kKeyT, 0);

    EXPECT_EQ(CellText(1, 1), "01.01");
    EXPECT_EQ(CellText(16, 16), "16.16");
    EXPECT_FALSE(state.receiver.MapDumpReady);
}

TEST_F(MatrixTablesWindowTest, ASecondLoadDuringTheWaitIsRefused) {
    Connect(1);
    port.clearWritten();
    sound.clear();
    Later([&] {
        window->Form_KeyDown(kKeyT, 0);
        Item("MatrixTable")->trigger();
        Feed(GridFrame({1, 1}, {2, 3}).WireWithBlock(NumberedDump()));
    });

    window->Form_KeyDown(kKeyT, 0);

    EXPECT_EQ(port.written(), "z"); // one request only
    EXPECT_EQ(sound.beeps(), 2);
    EXPECT_EQ(CellText(16, 16), "16.16");
    EXPECT_FALSE(state.receiver.MapDumpReady);
}

TEST_F(MatrixTablesWindowTest, ALoadWhileAnotherWindowsRequestWaitsIsRefused) {
    Connect(1);
    port.clearWritten();
    sound.clear();
    const std::string before = CellText(16, 16);
    Later([&] {
        window->Form_KeyDown(kKeyT, 0);
        Feed(GridFrame({1, 1}, {2, 3}).WireWithBlock(NumberedDump()));
    });

    EXPECT_EQ(wait->Wait(), MapDumpWaitResult::Ready); // e.g. the 3D chart's

    EXPECT_EQ(port.written(), ""); // no "z" of its own
    EXPECT_EQ(sound.beeps(), 1);
    EXPECT_EQ(CellText(16, 16), before) << "the grids are left as they were";
}

TEST_F(MatrixTablesWindowTest, TheGridsFollowTheLiveCellAndTheCursor) {
    LoadWithT(NumberedDump());

    FeedFrame(GridFrame({1, 1}, {2, 3}));
    EXPECT_EQ(CellColour(2, 3), kCyan);
    EXPECT_EQ(CellColour(1, 1), look::kYellow);

    // The live cell crosses into the right half of the map.
    FeedFrame(GridFrame({1, 1}, {2, 9}));
    EXPECT_TRUE(window->TABLE_LOAD1->isHidden());
    EXPECT_TRUE(IsShown(window->TABLE_LOAD2));
    EXPECT_EQ(CellColour(2, 9), kCyan);
    EXPECT_EQ(CellColour(2, 3), look::kWhite);

    // ... and back.
    FeedFrame(GridFrame({1, 1}, {3, 8}));
    EXPECT_TRUE(IsShown(window->TABLE_LOAD1));
    EXPECT_TRUE(window->TABLE_LOAD2->isHidden());

    // The cursor steps onto the live cell.
    FeedFrame(GridFrame({3, 8}, {3, 8}));
    EXPECT_EQ(CellColour(3, 8), look::kRed);
    EXPECT_EQ(CellColour(1, 1), look::kWhite);
}

TEST_F(MatrixTablesWindowTest, EditsOnTheProgrammerScreenLandInTheLiveCell) {
    LoadWithT(NumberedDump());
    ASSERT_EQ(CellText(4, 5), "04.05");

    TestFrame edit = GridFrame({4, 5}, {4, 5});
    edit.Set(26, " PG").Set(15, " ").Set(16, "14.75");
    FeedFrame(edit);
    EXPECT_EQ(CellText(4, 5), "14.75");
    EXPECT_EQ(BackColour(window->TABLE_LOAD1), look::kRed); // programming mode

    edit.Set(15, "=");
    FeedFrame(edit);
    EXPECT_EQ(CellText(4, 5), "--.--");
    EXPECT_EQ(CellText(4, 6), "04.06"); // only the live cell is written
}

TEST_F(MatrixTablesWindowTest, HLeavesAGreyTrailThatShiftAndCtrlClear) {
    LoadWithT(NumberedDump(), {1, 1}, {5, 5});
    FeedFrame(GridFrame({1, 1}, {5, 5}));

    window->Form_KeyDown(kKeyH, 0);
    EXPECT_TRUE(tables->Grids().HistoryMode());
    EXPECT_EQ(Caption(window->DataFRAME->CAPTure_Label), "Cell History (Shift to Clear)");

    FeedFrame(GridFrame({1, 2}, {5, 5}));
    FeedFrame(GridFrame({1, 3}, {5, 6})); // the live cell moves too: it leaves white
    CheckAllWhiteBut(
        {{{1, 1}, kGreyCell}, {{1, 2}, kGreyCell}, {{1, 3}, look::kYellow}, {{5, 6}, kCyan}});

    // H again: the history stops, the trail stays.
    window->Form_KeyDown(kKeyH, 0);
    EXPECT_FALSE(tables->Grids().HistoryMode());
    FeedFrame(GridFrame({1, 4}, {5, 6}));
    EXPECT_EQ(CellColour(1, 3), look::kWhite);
    EXPECT_EQ(CellColour(1, 2), kGreyCell);

    window->Form_KeyDown(kKeyH, 0);
    FeedFrame(GridFrame({1, 5}, {5, 6}));
    window->Form_KeyDown(kKeyShift, 1);
    EXPECT_FALSE(tables->Grids().HistoryMode());
    CheckAllWhiteBut({{{5, 6}, kCyan}}); // the cursor cell too, until the cursor moves
    FeedFrame(GridFrame({1, 6}, {5, 6}));
    CheckAllWhiteBut({{{5, 6}, kCyan}, {{1, 6}, look::kYellow}});

    window->Form_KeyDown(kKeyH, 0);
    FeedFrame(GridFrame({1, 7}, {5, 6}));
    window->Form_KeyDown(kKeyCtrl, 2);
    EXPECT_FALSE(tables->Grids().HistoryMode());
    CheckAllWhiteBut({{{5, 6}, kCyan}});
}

TEST_F(MatrixTablesWindowTest, WithoutAGridHDoesNothingAndShiftStillEndsTheHistory) {
    LoadWithT(NumberedDump());
    window->Form_KeyDown(kKeyH, 0);
    ASSERT_TRUE(tables->Grids().HistoryMode());
    FeedFrame(GridFrame({1, 1}, {2, 3}, 'i')); // a function page hides the grids

    ASSERT_TRUE(window->TABLE_LOAD1->isHidden());
    ASSERT_TRUE(window->TABLE_LOAD2->isHidden());
    window->Form_KeyDown(kKeyShift, 1);
    EXPECT_FALSE(tables->Grids().HistoryMode());
    window->Form_KeyDown(kKeyH, 0);
    EXPECT_FALSE(tables->Grids().HistoryMode());
}

TEST_F(MatrixTablesWindowTest, ACursorOutsideTheGridsEndsInTheReceiversErrorPath) {
    LoadWithT(NumberedDump());
    sound.clear();

    FeedFrame(GridFrame({3, 30}, {2, 3}));

    EXPECT_EQ(sound.beeps(), 1);
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back().text, "ON Comm Error # 2");
    EXPECT_EQ(state.grid.PrevCursorCell, (CellPosition{}));
}

} // namespace
} // namespace kv::test
