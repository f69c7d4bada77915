// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The AFR analysis window on fakes: a grid source whose headers and cells the test sets as a
// table load would, the shared state the frames write, dialogs, sound and clock.

#include "analysis/afr_analysis_window.h"
#include "analysis/afr_heat_map.h"
#include "analysis_fixtures.h"
#include "fake_clock.h"
#include "fake_dialogs.h"
#include "fake_sound.h"
#include "tables/matrix_dump.h"
#include "ui/adapters/widget_look.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace kv::test {

// The grids as the main window shows them: design captions until the test "loads the table".
class FakeGrid : public MapGridSource {
  public:
    FakeGrid()
        : rows{"IDLE", "1000", "1500", "2000", "2500", "3000", "3500", "LOAD",
               "4500", "5000", "5500", "6000", "6500", "7000", "8000", "9000"} {}

    std::string RowHeader(int row) const override { return rows.at(Index(row)); }
    std::string ColumnHeader(int column) const override { return columns.at(Index(column)); }
    std::string CellText(int row, int column) const override { return At(cells, {row, column}); }

    // What a table load with `statusE` on page "z" writes, with every cell `cell`.
    void LoadTable(int statusE, const std::string& cell) {
        rows = RowHeadersFor(statusE);
        columns = LoadAxisSet(statusE, "z");
        cells = FilledCells(cell);
    }

    AxisLabels16 rows;
    AxisLabels16 columns;
    CellArray<std::string> cells{};

  private:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i - 1); }
};

class AfrWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clock.set(DateTime{2024, 5, 17, 14, 5, 9});
        grid->LoadTable(0, "05.00");
        window = std::make_unique<AfrAnalysisWindow>(AfrAnalysisContext{
            state, log, grid, dialogs, sound, clock, "/tmp",
            [this](const std::string& text) { shownMaps.push_back(text); }, &mainWindow});
        mainWindow.show();
        window->Show();
    }

    // One complete frame with the engine warm on the map table page at `cell`.
    void Frame(CellPosition cell, const char* afr, int statusB = 64) {
        state.live = LiveAt(cell, afr);
        state.live.StatusB = statusB;
        window->OnFrameComplete();
    }
    // `count` frames, and then what they changed shown at once rather than at the next showing.
    void Frames(int count, CellPosition cell, const char* afr, int statusB = 64) {
        for (int i = 0; i < count; ++i) {
            Frame(cell, afr, statusB);
        }
        window->ShowCollected();
    }

    const CellView& Shown(CellPosition cell) const { return window->HeatMap->Cell(cell); }
    std::string FilterText(AfrFilter filter) const {
        return FromLatin1(window->FilterBoxes.at(static_cast<std::size_t>(filter))->text());
    }
    std::string Source() const { return window->SourceLabel->text().toStdString(); }
    std::string Message() const { return FromLatin1(window->MessageLabel->text()); }
    // The colour of the cell at 15.6 against 14.7.
    static Rgb Lean() { return ChangeColour(100 * (15.6 / 14.7 - 1), 2); }

    ConsoleState state;
    LogBuffer log;
    std::shared_ptr<FakeGrid> grid = std::make_shared<FakeGrid>();
    FakeDialogs dialogs;
    FakeSound sound;
    FakeClock clock;
    QWidget mainWindow;
    std::vector<std::string> shownMaps;
    std::unique_ptr<AfrAnalysisWindow> window;
};

} // namespace kv::test
