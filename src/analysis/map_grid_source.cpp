// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/map_grid_source.h"

namespace kv {

// Grid rows count from 1 and the array from 0, so row 1's header lands in labels[0] and row 16's
// in labels[15].
AxisLabels16 RowHeaders(const MapGridSource& grid) {
    AxisLabels16 labels;
    for (int row = 1; row <= kAnalysisSize; ++row) {
        labels.at(static_cast<std::size_t>(row - 1)) = grid.RowHeader(row);
    }
    return labels;
}

// The column headers are shifted the same way and read through ColumnHeader.
AxisLabels16 ColumnHeaders(const MapGridSource& grid) {
    AxisLabels16 labels;
    for (int column = 1; column <= kAnalysisSize; ++column) {
        labels.at(static_cast<std::size_t>(column - 1)) = grid.ColumnHeader(column);
    }
    return labels;
}

// Each cell's text is taken from the grid at the row and column that ForEachCell hands over.
CellArray<std::string> CellTexts(const MapGridSource& grid) {
    CellArray<std::string> texts;
    ForEachCell([&](CellPosition cell) { At(texts, cell) = grid.CellText(cell.row, cell.column); });
    return texts;
}

} // namespace kv
