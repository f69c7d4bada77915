// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window on fakes with the function pages, the matrix tables and the one map-dump
// wait installed: tests feed the ECU's frames through the window's receive handler and read
// the grids' controls.

#include "form1_fixture.h"
#include "pages/pages_install.h"
#include "tables/map_dump_wait.h"
#include "tables/tables_install.h"
#include "ui/widgets/look.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <functional>
#include <string>

namespace kv::test {

class TablesWindowTest : public Form1Test {
  protected:
    void SetUp() override {
        clock.set(DateTime{2024, 5, 17, 9, 30, 15});
        window = std::make_unique<form1>(state, platform);
        wait = std::make_unique<MapDumpWait>(state, sound, timers);
        pages = InstallFunctionPages(*window, PageWidgetsOf(*window), state);
        tables = InstallMatrixTables(*window, *wait, MatrixGridWidgetsOf(*window), state, sound);
        window->Form_Load();
        window->show();
    }
    void TearDown() override {
        tables.reset();
        pages.reset();
    }

    // Runs `step` from the event loop, that is, inside a wait that is running by then. Steps
    // still pending when the test ends are dropped with the fixture.
    void Later(std::function<void()> step) { QTimer::singleShot(0, &context, std::move(step)); }

    // A frame in view mode on page `letter`, with the cursor on `cursor`, the live cell on
    // `live`, and the screen showing no cell value.
    static TestFrame GridFrame(CellPosition cursor, CellPosition live, char letter = 'z') {
        TestFrame frame;
        frame.Set(4, std::string(1, letter))
            .Set(26, " VW")
            .Set(15, "R")
            .SetCode(2, 47 + cursor.column)
            .SetCode(3, 47 + cursor.row)
            .SetCode(69, 47 + live.column)
            .SetCode(70, 47 + live.row);
        return frame;
    }
    void FeedFrame(const TestFrame& frame) { Feed(frame.Wire()); }

    QLabel* Cell(int row, int column) const { return window->RPM(row, column); }
    std::string CellText(int row, int column) const { return Caption(Cell(row, column)); }
    QColor CellColour(int row, int column) const { return BackColour(Cell(row, column)); }

    static inline const QColor kCyan{0, 255, 255};
    static inline const QColor kGreyCell{192, 192, 192};

    std::unique_ptr<MapDumpWait> wait;
    std::unique_ptr<FunctionPages> pages;
    std::unique_ptr<MatrixTables> tables;
    QObject context;
};

} // namespace kv::test
