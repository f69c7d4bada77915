// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One grid of the map compare: a title, 16 x 16 cells laid out like the main window's grids
// (rows over RPM with their row headers, columns over load with their column headers), each a
// text on its colour, the chosen cell framed, and for the difference a legend of its diverging
// scale under the cells. The cells share the widget's size; a click chooses a cell.

#include "compare/compare_headers.h"
#include "compare/map_difference.h"

#include <QImage>
#include <QWidget>
#include <optional>
#include <string>

namespace kv {

class CompareGrid : public QWidget {
    Q_OBJECT

  public:
    struct Cell {
        std::string text;
        CompareRgb background = kUnchangedColour;
        bool strong = false; // set in bold: the cell differs
        bool operator==(const Cell&) const = default;
    };
    struct Legend {
        double end = 1; // the size of change the scale's ends stand for
        ChangeView view = ChangeView::Difference;
    };

    static constexpr int kTitleHeight = 18;
    static constexpr int kColumnHeaderHeight = 16;
    static constexpr int kRowHeaderWidth = 42;
    static constexpr int kLegendHeight = 30;
    static constexpr int kMinCellWidth = 24;
    static constexpr int kMinCellHeight = 13;
    static constexpr int kCellWidth = 36;
    static constexpr int kCellHeight = 17;

    explicit CompareGrid(const QString& name, QWidget* parent = nullptr);

    void SetTitle(const std::string& title);
    void SetHeaders(const MapHeaders& headers);
    void SetCells(const CompareCells<Cell>& cells);
    void SetMarked(std::optional<CellPosition> cell);
    // A legend under the cells, or none.
    void SetLegend(std::optional<Legend> legend);

    const std::string& Title() const { return title_; }
    const Cell& CellShown(CellPosition cell) const { return CellOf(cells_, cell); }
    std::optional<CellPosition> Marked() const { return marked_; }
    const MapHeaders& Headers() const { return headers_; }
    QRect CellRect(CellPosition cell) const;
    // The cell under a point of the widget, or nothing.
    std::optional<CellPosition> CellAt(QPoint point) const;
    // The grid as a picture with the lines of `caption` (CR LF between them) above it, without
    // the chosen cell's frame.
    QImage Picture(const std::string& caption);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void cellChosen(CellPosition cell);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    int LegendHeight() const { return legend_ ? kLegendHeight : 0; }
    double CellWidth() const;
    double CellHeight() const;
    void Paint(class QPainter& painter, bool withMark) const;
    void PaintLegend(class QPainter& painter) const;

    std::string title_;
    MapHeaders headers_;
    CompareCells<Cell> cells_{};
    std::optional<CellPosition> marked_;
    std::optional<Legend> legend_;
};

} // namespace kv
