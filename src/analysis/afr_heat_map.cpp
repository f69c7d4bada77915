#include "analysis/afr_heat_map.h"

#include "ui/adapters/widget_look.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace kv {

namespace {

const QColor kHeaderColour(192, 192, 192); // the grids' silver headers
const QColor kLiveCellColour(0, 255, 255); // cyan, as the grids mark the live cell
const QColor kGridLineColour(128, 128, 128);
constexpr int kLiveFrameWidth = 3;

QColor ToQColor(const Rgb& rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

// Dark text on light colours, white on dark ones.
QColor TextColourOn(const QColor& background) {
    const int luminance =
        (299 * background.red() + 587 * background.green() + 114 * background.blue()) / 1000;
    return luminance < 140 ? QColor(Qt::white) : QColor(Qt::black);
}

QFont CellFont(int pointSize, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

AfrHeatMap::AfrHeatMap(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HeatMap"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(sizeHint());
}

QSize AfrHeatMap::sizeHint() const {
    return {kRowHeaderWidth + kAnalysisSize * kCellWidth + 1,
            kColumnHeaderHeight + kAnalysisSize * kCellHeight + 1};
}

void AfrHeatMap::SetHeaders(const AxisLabels16& rows, const AxisLabels16& columns) {
    if (rows == rowHeaders_ && columns == columnHeaders_) {
        return;
    }
    rowHeaders_ = rows;
    columnHeaders_ = columns;
    update(QRect(0, 0, width(), kColumnHeaderHeight));
    update(QRect(0, 0, kRowHeaderWidth, height()));
}

void AfrHeatMap::SetCell(CellPosition cell, const CellView& view) {
    CellView& shown = At(cells_, cell);
    if (shown.figure == view.figure && shown.count == view.count &&
        shown.background == view.background) {
        return;
    }
    shown = view;
    RepaintCell(cell);
}

void AfrHeatMap::SetLiveCell(CellPosition cell) {
    if (!IsMapCell(cell)) {
        cell = {};
    }
    if (cell == live_) {
        return;
    }
    const CellPosition old = live_;
    live_ = cell;
    if (IsMapCell(old)) {
        RepaintCell(old);
    }
    if (IsMapCell(cell)) {
        RepaintCell(cell);
    }
}

const std::string& AfrHeatMap::RowHeader(int row) const {
    return rowHeaders_.at(static_cast<std::size_t>(row - 1));
}

const std::string& AfrHeatMap::ColumnHeader(int column) const {
    return columnHeaders_.at(static_cast<std::size_t>(column - 1));
}

QRect AfrHeatMap::CellRect(CellPosition cell) const {
    return {kRowHeaderWidth + (cell.column - 1) * kCellWidth,
            kColumnHeaderHeight + (cell.row - 1) * kCellHeight, kCellWidth + 1, kCellHeight + 1};
}

CellPosition AfrHeatMap::CellAt(QPoint point) const {
    const int x = point.x() - kRowHeaderWidth;
    const int y = point.y() - kColumnHeaderHeight;
    if (x < 0 || y < 0) {
        return {};
    }
    const CellPosition cell{y / kCellHeight + 1, x / kCellWidth + 1};
    return IsMapCell(cell) ? cell : CellPosition{};
}

std::string AfrHeatMap::TooltipAt(QPoint point) const {
    const CellPosition cell = CellAt(point);
    if (!IsMapCell(cell) || !tooltip_) {
        return {};
    }
    return tooltip_(cell);
}

std::vector<CellPosition> AfrHeatMap::TakeRepaintedCells() {
    return std::exchange(repainted_, {});
}

void AfrHeatMap::RepaintCell(CellPosition cell) {
    repainted_.push_back(cell);
    update(CellRect(cell));
}

bool AfrHeatMap::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::string tip = TooltipAt(help->pos());
        if (tip.empty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), Latin1(tip), this, CellRect(CellAt(help->pos())));
        }
        return true;
    }
    return QWidget::event(event);
}

void AfrHeatMap::paintEvent(QPaintEvent* event) {
    painted_ += event->region();
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, palette().window());
    PaintHeaders(painter, dirty);
    ForEachCell([&](CellPosition cell) {
        if (CellRect(cell).intersects(dirty)) {
            PaintCell(painter, cell);
        }
    });
}

void AfrHeatMap::PaintHeaders(QPainter& painter, const QRect& dirty) const {
    painter.setFont(CellFont(8, true));
    const QRect corner(0, 0, kRowHeaderWidth, kColumnHeaderHeight);
    if (corner.intersects(dirty)) {
        painter.fillRect(corner, QColor(0, 128, 128));
        painter.setPen(Qt::white);
        painter.drawText(corner, Qt::AlignCenter, QStringLiteral("RPM"));
    }
    for (int i = 1; i <= kAnalysisSize; ++i) {
        const QRect column(kRowHeaderWidth + (i - 1) * kCellWidth, 0, kCellWidth,
                           kColumnHeaderHeight);
        if (column.intersects(dirty)) {
            painter.fillRect(column.adjusted(1, 0, 0, -1), kHeaderColour);
            painter.setPen(Qt::black);
            painter.drawText(column, Qt::AlignCenter, Latin1(ColumnHeader(i)));
        }
        const QRect row(0, kColumnHeaderHeight + (i - 1) * kCellHeight, kRowHeaderWidth,
                        kCellHeight);
        if (row.intersects(dirty)) {
            painter.fillRect(row.adjusted(0, 1, -1, 0), kHeaderColour);
            painter.setPen(Qt::black);
            painter.drawText(row, Qt::AlignCenter, Latin1(RowHeader(i)));
        }
    }
}

void AfrHeatMap::PaintCell(QPainter& painter, CellPosition cell) const {
    const CellView& view = Cell(cell);
    const QRect box = CellRect(cell).adjusted(0, 0, -1, -1);
    const QColor background = ToQColor(view.background);
    painter.fillRect(box, background);
    painter.setPen(kGridLineColour);
    painter.drawRect(box);

    const QColor text = TextColourOn(background);
    const QRect inside = box.adjusted(2, 2, -2, -2);
    const int figureHeight = inside.height() * 3 / 5;
    painter.setPen(text);
    painter.setFont(CellFont(9, true));
    painter.drawText(QRect(inside.left(), inside.top(), inside.width(), figureHeight),
                     Qt::AlignCenter, Latin1(view.figure));
    painter.setFont(CellFont(7, false));
    painter.drawText(QRect(inside.left(), inside.top() + figureHeight, inside.width(),
                           inside.height() - figureHeight),
                     Qt::AlignCenter, Latin1(view.count));

    if (cell == live_) {
        QPen frame(kLiveCellColour, kLiveFrameWidth);
        frame.setJoinStyle(Qt::MiterJoin);
        painter.setPen(frame);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(1, 1, -1, -1));
    }
}

} // namespace kv
