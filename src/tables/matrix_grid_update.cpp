// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/matrix_grid_update.h"

namespace kv {

namespace {

// The screen marks a cell without value with "=" in front of its value, and shows the value
// after a blank.
constexpr std::string_view kClearedMark = "=";
// Only these two marks change the live cell's text; any other mark leaves it as shown.
constexpr std::string_view kValueMark = " ";
constexpr std::string_view kClearedCellText = "--.--";

// Only map columns 1..16 are covered, so the row headers (columns 0 and 17) keep their colour.
constexpr int kRows = 16;
constexpr int kColumns = 16;
constexpr int kLastLeftColumn = 8;

} // namespace

CellPosition LiveCell(const LiveValues& live) {
    return {live.LivePage, live.LiveRef};
}

CellPosition CursorCell(const LiveValues& live) {
    return {live.ScreenPage, live.ScreenRef};
}

void UpdateMatrixGrids(GridCellState& grid, bool historyMode, const LiveValues& live,
                       MatrixCells& cells) {
    if (!cells.GridShown()) {
        return;
    }
    const CellPosition cursor = CursorCell(live);
    const CellPosition current = LiveCell(live);

    // The cell the cursor leaves turns cyan if the live cell is there. Otherwise it turns grey
    // while the history is on, or white. The new cursor cell is red when it is also the live cell.
    if (cursor != grid.PrevCursorCell) {
        const CellPosition left = grid.PrevCursorCell;
        cells.SetCellColour(left, left == current ? CellColour::Cyan
                                  : historyMode   ? CellColour::Grey
                                                  : CellColour::White);
        cells.SetCellColour(cursor, cursor == current ? CellColour::Red : CellColour::Yellow);
    }
    // The position is stored on every frame, so a cell is repainted only on the frame in which the
    // cursor moves.
    grid.PrevCursorCell = cursor;

    // This runs after the cursor step, so it compares against the new cursor. If both move onto
    // (3,5), each step paints (3,5) red. A live cell left under the cursor goes back to yellow.
    if (current != grid.PrevLiveCell) {
        // The cell the live cell leaves turns white even while the history is on: the history
        // is the cursor's trail only.
        const CellPosition left = grid.PrevLiveCell;
        cells.SetCellColour(left, left == cursor ? CellColour::Yellow : CellColour::White);
        // The half switches only when the live cell moves: LiveRef 9 shows TABLE_LOAD2. A cursor
        // moving into the hidden half does not switch it.
        cells.ShowHalf(live.LiveRef > kLastLeftColumn ? GridHalf::Right : GridHalf::Left);
        cells.SetCellColour(current, current == cursor ? CellColour::Red : CellColour::Cyan);
    }
    grid.PrevLiveCell = current;

    // The text is read once, and the two marks exclude each other, so at most one write happens.
    // The compare keeps an unchanged text from being written again on every frame.
    const std::string shown = cells.GetCellText(current);
    if (live.ScreenEditMark == kClearedMark && shown != kClearedCellText) {
        cells.SetCellText(current, std::string(kClearedCellText));
    }
    if (live.ScreenEditMark == kValueMark && shown != live.ScreenCellValue) {
        cells.SetCellText(current, live.ScreenCellValue);
    }
}

// The grey trail and the cursor's yellow both go. GridCellState is left as it is, so the cursor
// cell is painted again only once the cursor moves.
void ClearCellHistory(const LiveValues& live, MatrixCells& cells) {
    if (!cells.GridShown()) {
        return;
    }
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            cells.SetCellColour(row, column, CellColour::White);
        }
    }
    // Painted last, so the live cell ends cyan over the white.
    cells.SetCellColour(LiveCell(live), CellColour::Cyan);
}

} // namespace kv
