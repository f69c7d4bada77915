// SPDX-License-Identifier: GPL-3.0-or-later
// The grid step over a run of frames, and the clearing of the cell history, on grids kept in
// memory that count what is painted and written.

#include "tables/matrix_grid_update.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv {
namespace {

// Both grids as colours and texts per cell, with the row and column rules of the real ones.
class MemoryCells : public MatrixCells {
  public:
    using MatrixCells::GetCellText;
    using MatrixCells::SetCellColour;
    using MatrixCells::SetCellText;

    // Stores the text only for rows 1 to 16 and counts each stored write in textWrites, so a frame
    // can check that an unchanged live value is not written twice; a column outside 0 to 17 throws
    // through Holds.
    void SetCellText(int row, int column, const std::string& text) override {
        if (Holds(row, column)) {
            texts[{row, column}] = text;
            ++textWrites;
        }
    }
    // A cell never written, or a row outside 1 to 16, reads as an empty string.
    std::string GetCellText(int row, int column) const override {
        if (!Holds(row, column)) {
            return {};
        }
        const auto found = texts.find({row, column});
        return found == texts.end() ? std::string() : found->second;
    }
    // Counts every call, even one that repaints the same colour, so paints measures what the
    // update asked for rather than what changed.
    void SetCellColour(int row, int column, CellColour colour) override {
        if (Holds(row, column)) {
            colours[{row, column}] = colour;
            ++paints;
        }
    }
    // The run sets this per frame; the hidden frame expects the update to paint nothing and to
    // keep its positions.
    bool GridShown() const override { return shown; }
    void ShowHalf(GridHalf shownHalf) override { half = shownHalf; }

    // A cell never painted reads as White, so a frame can expect white on cells the update never
    // touched, such as {6,1} in the hidden frame.
    CellColour Colour(CellPosition cell) const {
        const auto found = colours.find({cell.row, cell.column});
        return found == colours.end() ? CellColour::White : found->second;
    }

    std::map<std::pair<int, int>, CellColour> colours;
    std::map<std::pair<int, int>, std::string> texts;
    bool shown = true;
    GridHalf half = GridHalf::Left;
    int paints = 0;
    int textWrites = 0;

  private:
    // Rows outside 1 to 16 are ignored, but columns 0 and 17 pass and any other column throws
    // std::out_of_range; ACursorColumnOutsideTheGridsFails relies on that throw for column 18.
    static bool Holds(int row, int column) {
        if (row < 1 || row > 16) {
            return false;
        }
        if (column < 0 || column > 17) {
            throw std::out_of_range("column");
        }
        return true;
    }
};

// One-letter names keep the colour lists in the frame table short.
constexpr CellColour W = CellColour::White;
constexpr CellColour C = CellColour::Cyan;
constexpr CellColour Y = CellColour::Yellow;
constexpr CellColour R = CellColour::Red;
constexpr CellColour G = CellColour::Grey;

// One step of the run: the frame's inputs, then what the grids must show afterwards. Fields left
// at their defaults expect the left half, no paints and no text writes.
struct Frame {
    const char* what;
    CellPosition cursor;
    CellPosition live;
    bool history = false;
    std::string editMark = "R"; // neither "=" nor a blank: the screen shows no cell value
    std::string cellValue = "";
    bool linkReset = false; // the link was reset before this frame
    bool gridShown = true;
    // What the grids show after the frame.
    std::vector<std::pair<CellPosition, CellColour>> colours = {};
    GridHalf half = GridHalf::Left;
    int paints = 0;
    // Left empty, the live cell's text is not checked for that frame.
    std::optional<std::string> liveText = std::nullopt;
    int textWrites = 0;
};

// All frames share one GridCellState and one MemoryCells, so each expectation follows from the
// frames before it. For example, the third frame paints nothing because its cursor {3,5} and live
// cell {3,4} equal what the second frame kept. Reordering or dropping a frame changes what later
// frames must expect.
TEST(MatrixGridUpdateTest, ARunOfFrames) {
    const Frame frames[] = {
        {.what = "first frame: cursor and live cell on one cell",
         .cursor = {3, 4},
         .live = {3, 4},
         .colours = {{{3, 4}, R}},
         .paints = 2},
        {.what = "the cursor leaves the live cell",
         .cursor = {3, 5},
         .live = {3, 4},
         .colours = {{{3, 4}, C}, {{3, 5}, Y}},
         .paints = 2},
        {.what = "nothing moves: nothing is painted",
         .cursor = {3, 5},
         .live = {3, 4},
         .colours = {{{3, 4}, C}, {{3, 5}, Y}},
         .paints = 0},
        {.what = "history on: the cursor leaves grey behind",
         .cursor = {3, 6},
         .live = {3, 4},
         .history = true,
         .colours = {{{3, 5}, G}, {{3, 6}, Y}},
         .paints = 2},
        {.what = "history on: a longer trail",
         .cursor = {3, 7},
         .live = {3, 4},
         .history = true,
         .colours = {{{3, 5}, G}, {{3, 6}, G}, {{3, 7}, Y}, {{3, 4}, C}},
         .paints = 2},
        {.what = "history on: the live cell leaves white behind",
         .cursor = {3, 7},
         .live = {4, 8},
         .history = true,
         .colours = {{{3, 4}, W}, {{4, 8}, C}, {{3, 6}, G}},
         .paints = 2},
        {.what = "live column 8 to 9: the right grid in the same frame",
         .cursor = {3, 7},
         .live = {4, 9},
         .colours = {{{4, 8}, W}, {{4, 9}, C}},
         .half = GridHalf::Right,
         .paints = 2},
        {.what = "live column 9 to 8: the left grid again",
         .cursor = {3, 7},
         .live = {4, 8},
         .colours = {{{4, 9}, W}, {{4, 8}, C}},
         .paints = 2},
        {.what = "edit mark '=': the live cell shows no value",
         .cursor = {3, 7},
         .live = {4, 8},
         .editMark = "=",
         .cellValue = "12.50",
         .liveText = "--.--",
         .textWrites = 1},
        {.what = "'=' again: written once only",
         .cursor = {3, 7},
         .live = {4, 8},
         .editMark = "=",
         .cellValue = "12.50",
         .liveText = "--.--",
         .textWrites = 0},
        {.what = "blank mark: the screen's value goes into the live cell",
         .cursor = {3, 7},
         .live = {4, 8},
         .editMark = " ",
         .cellValue = "13.25",
         .liveText = "13.25",
         .textWrites = 1},
        {.what = "the same value: not written again",
         .cursor = {3, 7},
         .live = {4, 8},
         .editMark = " ",
         .cellValue = "13.25",
         .liveText = "13.25",
         .textWrites = 0},
        {.what = "a changed value: written again",
         .cursor = {3, 7},
         .live = {4, 8},
         .editMark = " ",
         .cellValue = "13.50",
         .liveText = "13.50",
         .textWrites = 1},
        {.what = "no mark: the value stays",
         .cursor = {3, 7},
         .live = {4, 8},
         .cellValue = "99.99",
         .liveText = "13.50",
         .textWrites = 0},
        {.what = "the cursor steps onto the live cell",
         .cursor = {4, 8},
         .live = {4, 8},
         .history = true,
         .colours = {{{3, 7}, G}, {{4, 8}, R}},
         .paints = 2},
        {.what = "the live cell leaves the cursor",
         .cursor = {4, 8},
         .live = {5, 8},
         .history = true,
         .colours = {{{4, 8}, Y}, {{5, 8}, C}},
         .paints = 2},
        {.what = "grids hidden: nothing happens, positions are kept",
         .cursor = {6, 1},
         .live = {6, 12},
         .gridShown = false,
         .colours = {{{4, 8}, Y}, {{5, 8}, C}, {{6, 1}, W}, {{6, 12}, W}},
         .paints = 0},
        {.what = "grids back: only what differs from the kept positions is painted",
         .cursor = {4, 8},
         .live = {6, 12},
         .colours = {{{4, 8}, Y}, {{5, 8}, W}, {{6, 12}, C}},
         .half = GridHalf::Right,
         .paints = 2},
        {.what = "after a link reset: the old cells stay, the current ones are painted",
         .cursor = {2, 2},
         .live = {2, 3},
         .linkReset = true,
         .colours = {{{4, 8}, Y}, {{6, 12}, C}, {{2, 2}, Y}, {{2, 3}, C}},
         .paints = 2},
    };

    // Every cell starts with a value, so the live cell holds text before the edit-mark frames
    // replace it.
    MemoryCells cells;
    for (int row = 1; row <= 16; ++row) {
        for (int column = 1; column <= 16; ++column) {
            cells.texts[{row, column}] = "12.00";
        }
    }
    // Kept across frames and emptied only before a linkReset frame. The cells keep their colours
    // through that reset, which is why {4,8} stays yellow and {6,12} cyan in the last frame.
    GridCellState grid;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.what);
        LiveValues live;
        // The cursor comes from ScreenPage and ScreenRef as row and column; the live cell comes
        // from LivePage and LiveRef, which are 16-bit fields, hence the casts.
        live.ScreenPage = frame.cursor.row;
        live.ScreenRef = frame.cursor.column;
        live.LivePage = static_cast<std::int16_t>(frame.live.row);
        live.LiveRef = static_cast<std::int16_t>(frame.live.column);
        live.ScreenEditMark = frame.editMark;
        live.ScreenCellValue = frame.cellValue;
        if (frame.linkReset) {
            grid = {};
        }
        // The counters restart for every frame, so each frame's expected counts cover only its own
        // update.
        cells.shown = frame.gridShown;
        cells.paints = 0;
        cells.textWrites = 0;

        UpdateMatrixGrids(grid, frame.history, live, cells);

        for (const auto& [cell, colour] : frame.colours) {
            EXPECT_EQ(cells.Colour(cell), colour) << cell.row << "," << cell.column;
        }
        EXPECT_EQ(cells.half, frame.half);
        EXPECT_EQ(cells.paints, frame.paints);
        EXPECT_EQ(cells.textWrites, frame.textWrites);
        if (frame.liveText) {
            EXPECT_EQ(cells.GetCellText(frame.live), *frame.liveText);
        }
        // Positions are checked only while the grids are shown. The hidden frame keeps {4,8} and
        // {5,8}, so the next frame, with the cursor back on {4,8}, paints only {5,8} white and
        // {6,12} cyan: 2 paints.
        if (frame.gridShown) {
            EXPECT_EQ(grid.PrevCursorCell, frame.cursor);
            EXPECT_EQ(grid.PrevLiveCell, frame.live);
        }
    }
}

// The cursor column 18 is past the 0 to 17 that Holds accepts, so the update's paint of the cursor
// cell throws out of UpdateMatrixGrids.
TEST(MatrixGridUpdateTest, ACursorColumnOutsideTheGridsFails) {
    MemoryCells cells;
    GridCellState grid;
    LiveValues live;
    live.ScreenPage = 3;
    live.ScreenRef = 18; // a screen reference the grids have no column for
    live.LivePage = 1;
    live.LiveRef = 1;
    EXPECT_THROW(UpdateMatrixGrids(grid, false, live, cells), std::out_of_range);
}

// The grey trail, the yellow cursor cell and the untouched cells are all expected white
// afterwards, with the live cell {9,12} cyan.
TEST(MatrixGridUpdateTest, ClearingTheHistoryLeavesTheLiveCellCyanAndTheCursorWhite) {
    MemoryCells cells;
    cells.colours[{3, 3}] = CellColour::Grey;
    cells.colours[{16, 16}] = CellColour::Grey;
    cells.colours[{5, 6}] = CellColour::Yellow; // the cursor
    LiveValues live;
    live.LivePage = 9;
    live.LiveRef = 12;

    ClearCellHistory(live, cells);

    // 257 paints matches one for each of the 256 cells of the 16 by 16 grid, plus one for the live
    // cell.
    EXPECT_EQ(cells.paints, 257);
    EXPECT_EQ(cells.Colour({3, 3}), CellColour::White);
    EXPECT_EQ(cells.Colour({16, 16}), CellColour::White);
    EXPECT_EQ(cells.Colour({5, 6}), CellColour::White);
    EXPECT_EQ(cells.Colour({9, 12}), CellColour::Cyan);

    // With the grids hidden, a second clear paints nothing at all.
    cells.shown = false;
    cells.paints = 0;
    ClearCellHistory(live, cells);
    EXPECT_EQ(cells.paints, 0);
}

} // namespace
} // namespace kv
