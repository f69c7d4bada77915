#pragma once
// The heat map of the AFR analysis: 16 x 16 cells laid out like the two matrix grids (rows over
// RPM with the grids' row headers, columns over load with their column headers), each showing
// a figure and the sample count on its deviation colour, and the live cell framed in cyan as
// the grids mark it. A cell is repainted only when what it shows changes.

#include "analysis/afr_cell_view.h"
#include "analysis/analysis_axes.h"
#include "analysis/analysis_grid.h"

#include <QRegion>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kv {

class AfrHeatMap : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kCellWidth = 46;
    static constexpr int kCellHeight = 30;
    static constexpr int kRowHeaderWidth = 56;
    static constexpr int kColumnHeaderHeight = 24;

    explicit AfrHeatMap(QWidget* parent = nullptr);

    void SetHeaders(const AxisLabels16& rows, const AxisLabels16& columns);
    // Shows `view` in the cell; repaints the cell only when it differs from what it shows.
    void SetCell(CellPosition cell, const CellView& view);
    // Frames the live cell; repaints the old and the new one when it moves. A position outside
    // the map frames nothing.
    void SetLiveCell(CellPosition cell);
    // Gives the tooltip text (Latin-1, lines separated by LF) of a cell when the mouse rests
    // on it.
    void SetTooltips(std::function<std::string(CellPosition)> tooltip) {
        tooltip_ = std::move(tooltip);
    }

    const CellView& Cell(CellPosition cell) const { return At(cells_, cell); }
    CellPosition LiveCell() const { return live_; }
    const std::string& RowHeader(int row) const;
    const std::string& ColumnHeader(int column) const;
    QRect CellRect(CellPosition cell) const;
    // The cell under a point of the widget, or (0, 0).
    CellPosition CellAt(QPoint point) const;
    std::string TooltipAt(QPoint point) const;
    // The cells asked to repaint since the last call, in order.
    std::vector<CellPosition> TakeRepaintedCells();
    // What was painted since the last call.
    QRegion TakePaintedRegion() { return std::exchange(painted_, {}); }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void RepaintCell(CellPosition cell);
    void PaintHeaders(class QPainter& painter, const QRect& dirty) const;
    void PaintCell(class QPainter& painter, CellPosition cell) const;

    AxisLabels16 rowHeaders_;
    AxisLabels16 columnHeaders_;
    CellArray<CellView> cells_{};
    CellPosition live_;
    std::function<std::string(CellPosition)> tooltip_;
    std::vector<CellPosition> repainted_;
    QRegion painted_;
};

} // namespace kv
