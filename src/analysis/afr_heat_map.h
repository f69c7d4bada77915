// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The heat map of the AFR analysis: a caption line (view, units, source, threshold, date), 16 x
// 16 cells laid out like the two matrix grids (rows over RPM with the grids' row headers,
// columns over load with their column headers), each showing a figure and the sample count on
// its colour, the live cell framed in cyan between dark lines as the grids mark it, and a
// colour legend. The cells share the widget's size, so they grow and shrink with the window;
// each text is set in the largest font that fits its cell, with fewer decimals where even the
// smallest readable one does not, and never cut. A cell is repainted only when what it shows
// changes.

#include "analysis/afr_cell_view.h"
#include "analysis/analysis_axes.h"
#include "analysis/analysis_grid.h"

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kv {

// How a cell's texts are set: the figure (full or shortened) and the count, each in a font
// whose text fits the cell.
struct CellTextFit {
    QString figure;
    QFont figureFont;
    QRect figureBox;
    QString count;
    QFont countFont;
    QRect countBox;
};

// Sets the texts of `view` in a cell of `size` pixels (inside its grid lines).
CellTextFit FitCellText(const CellView& view, QSize size);

// The width a text takes in a font, with a pixel for antialiasing at each end.
int TextWidth(const QFont& font, const QString& text);

class AfrHeatMap : public QWidget {
    Q_OBJECT

  public:
    // Smallest and preferred cell sizes.
    static constexpr int kMinCellWidth = 24;
    static constexpr int kMinCellHeight = 16;
    static constexpr int kCellWidth = 28;
    static constexpr int kCellHeight = 30;
    static constexpr int kRowHeaderWidth = 44;
    static constexpr int kColumnHeaderHeight = 20;
    static constexpr int kCaptionHeight = 20;
    static constexpr int kLegendHeight = 30;

    explicit AfrHeatMap(QWidget* parent = nullptr);

    void SetHeaders(const AxisLabels16& rows, const AxisLabels16& columns);
    // Shows `view` in the cell; repaints the cell only when it differs from what it shows.
    void SetCell(CellPosition cell, const CellView& view);
    // Frames the live cell; repaints the old and the new one when it moves. A position outside
    // the map frames nothing.
    void SetLiveCell(CellPosition cell);
    // The caption line (Latin-1) above the cells.
    void SetCaption(const std::string& caption);
    // The legend's dead band and threshold.
    void SetLegend(double deadBandPercent, int threshold);
    // Gives the tooltip text (Latin-1, lines separated by LF) of a cell when the mouse rests
    // on it; a tooltip shown is refreshed when its cell changes.
    void SetTooltips(std::function<std::string(CellPosition)> tooltip) {
        tooltip_ = std::move(tooltip);
    }

    const CellView& Cell(CellPosition cell) const { return At(cells_, cell); }
    CellPosition LiveCell() const { return live_; }
    const std::string& Caption() const { return caption_; }
    const std::string& RowHeader(int row) const;
    const std::string& ColumnHeader(int column) const;
    QRect CellRect(CellPosition cell) const;
    // The cell under a point of the widget, or (0, 0).
    CellPosition CellAt(QPoint point) const;
    std::string TooltipAt(QPoint point) const;
    // The cell whose tooltip is shown, or (0, 0).
    CellPosition TooltipCell() const { return tooltipCell_; }
    // The cells asked to repaint since the last call, in order.
    std::vector<CellPosition> TakeRepaintedCells();
    // What was painted since the last call.
    QRegion TakePaintedRegion() { return std::exchange(painted_, {}); }
    // The picture to save: caption, cells and legend, without the live cell's frame.
    QImage Picture();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    int CellWidth() const;
    int CellHeight() const;
    int GridTop() const { return kCaptionHeight + kColumnHeaderHeight; }
    QRect LegendRect() const;
    void RepaintCell(CellPosition cell);
    void ShowTooltip(CellPosition cell, QPoint globalPos);
    void PaintCaption(class QPainter& painter) const;
    void PaintHeaders(class QPainter& painter, const QRect& dirty) const;
    // One font for all 16 labels of an axis, in which each fits a header of `size`.
    static QFont HeaderFont(const AxisLabels16& labels, QSize size);
    void PaintCell(class QPainter& painter, CellPosition cell) const;
    void PaintLegend(class QPainter& painter) const;

    AxisLabels16 rowHeaders_;
    AxisLabels16 columnHeaders_;
    CellArray<CellView> cells_{};
    CellPosition live_;
    std::string caption_;
    double deadBand_ = 2;
    int threshold_ = 20;
    bool liveFrameShown_ = true;
    std::function<std::string(CellPosition)> tooltip_;
    CellPosition tooltipCell_;
    std::vector<CellPosition> repainted_;
    QRegion painted_;
};

} // namespace kv
