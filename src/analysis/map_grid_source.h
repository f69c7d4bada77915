// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the AFR analysis reads of the main window's two grids: the row and column headers and
// the cell texts, as the last table load (and the grid step since) left them. The analysis
// lays its heat map out like the grids and takes the map for its suggestions from them.

#include "analysis/analysis_axes.h"
#include "analysis/analysis_grid.h"
#include "tables/matrix_cells.h"

#include <functional>
#include <string>

namespace kv {

class MapGridSource {
  public:
    virtual ~MapGridSource() = default;
    // Rows and columns 1..16.
    virtual std::string RowHeader(int row) const = 0;
    virtual std::string ColumnHeader(int column) const = 0;
    virtual std::string CellText(int row, int column) const = 0;
};

AxisLabels16 RowHeaders(const MapGridSource& grid);
AxisLabels16 ColumnHeaders(const MapGridSource& grid);
CellArray<std::string> CellTexts(const MapGridSource& grid);

// The grids behind MatrixCells (the row headers are column 0 of the left grid), with the column
// headers COL0(1..16) read by `columnHeader`.
class MatrixCellsGridSource : public MapGridSource {
  public:
    MatrixCellsGridSource(const MatrixCells& cells,
                          std::function<std::string(int column)> columnHeader)
        : cells_(cells), columnHeader_(std::move(columnHeader)) {}

    std::string RowHeader(int row) const override { return cells_.GetCellText(row, 0); }
    std::string ColumnHeader(int column) const override { return columnHeader_(column); }
    std::string CellText(int row, int column) const override {
        return cells_.GetCellText(row, column);
    }

  private:
    const MatrixCells& cells_;
    std::function<std::string(int)> columnHeader_;
};

} // namespace kv
