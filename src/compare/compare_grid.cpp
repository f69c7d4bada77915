// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare/compare_grid.h"

#include "ui/adapters/widget_look.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

QColor ColourOf(const CompareRgb& rgb) {
    return {rgb.r, rgb.g, rgb.b};
}

// kMapText colours cell text only when no legend is set; with a legend, cells not marked strong
// take kUnchangedText.
const QColor kMapText(0, 0, 160); // the grids' blue
const QColor kHeaderBack(224, 224, 224);
const QColor kLines(160, 160, 160);
const QColor kUnchangedText(150, 150, 150);

// The largest font up to `most` pixels in which `widest` fits `width` and the font `height`.
QFont FittingFont(const QFont& base, const QString& widest, double width, double height, int most) {
    QFont font = base;
    // The search starts at the smaller of `most` and two pixels under the height, and counts down
    // until the sample's advance plus 2 fits the width; with height 14 and most 11 it tries 11
    // first.
    int pixels = std::min(most, static_cast<int>(height) - 2);
    for (; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(widest) + 2 <= width) {
            break;
        }
    }
    // When nothing down to 7 fits, the loop ends at 6, and max also lifts a start below 6 (a
    // height under 8) up to 6.
    font.setPixelSize(std::max(pixels, 6));
    return font;
}

} // namespace

CompareGrid::CompareGrid(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt then skips clearing the background, which works because Paint fills the whole rectangle
    // before drawing anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CompareGrid::SetTitle(const std::string& title) {
    // Each setter stores and repaints only on a real change, so repeating the same value costs no
    // repaint.
    if (title != title_) {
        title_ = title;
        update();
    }
}

void CompareGrid::SetHeaders(const MapHeaders& headers) {
    if (headers.rows != headers_.rows || headers.columns != headers_.columns) {
        headers_ = headers;
        update();
    }
}

void CompareGrid::SetCells(const CompareCells<Cell>& cells) {
    if (cells != cells_) {
        cells_ = cells;
        update();
    }
}

void CompareGrid::SetMarked(std::optional<CellPosition> cell) {
    if (cell != marked_) {
        marked_ = cell;
        update();
    }
}

void CompareGrid::SetLegend(std::optional<Legend> legend) {
    // Two legends count as the same when both are absent, or both are present with equal end and
    // view.
    const bool same = legend.has_value() == legend_.has_value() &&
                      (!legend || (legend->end == legend_->end && legend->view == legend_->view));
    if (!same) {
        legend_ = legend;
        update();
    }
}

double CompareGrid::CellWidth() const {
    // The width left after the row header and a 1-pixel edge is split evenly over the kCompareSize
    // columns, and never falls under 1 pixel, even in a tiny widget.
    return std::max(1.0, (width() - kRowHeaderWidth - 1) / static_cast<double>(kCompareSize));
}

double CompareGrid::CellHeight() const {
    // The legend's height is taken off before the rows are split, so showing a legend shrinks the
    // cells instead of pushing them off the widget.
    const int cells = height() - kTitleHeight - kColumnHeaderHeight - LegendHeight() - 1;
    return std::max(1.0, cells / static_cast<double>(kCompareSize));
}

QRect CompareGrid::CellRect(CellPosition cell) const {
    const double w = CellWidth();
    const double h = CellHeight();
    // Both edges round the running product rather than adding a rounded width, so neighbours share
    // an edge with no gap: with w 37.5, column 1 spans 0 to 38 past the header and column 2 spans
    // 38 to 75.
    const int left = kRowHeaderWidth + static_cast<int>(std::lround((cell.column - 1) * w));
    const int right = kRowHeaderWidth + static_cast<int>(std::lround(cell.column * w));
    const int top =
        kTitleHeight + kColumnHeaderHeight + static_cast<int>(std::lround((cell.row - 1) * h));
    const int bottom =
        kTitleHeight + kColumnHeaderHeight + static_cast<int>(std::lround(cell.row * h));
    return {left, top, right - left, bottom - top};
}

std::optional<CellPosition> CompareGrid::CellAt(QPoint point) const {
    // Points left of the cells or above them, in the row header, title or column header, give no
    // cell.
    const double x = point.x() - kRowHeaderWidth;
    const double y = point.y() - kTitleHeight - kColumnHeaderHeight;
    if (x < 0 || y < 0) {
        return std::nullopt;
    }
    // Truncation picks the cell, since x and y are not negative here; a point right on a shared
    // edge goes to the later cell.
    const int column = static_cast<int>(x / CellWidth()) + 1;
    const int row = static_cast<int>(y / CellHeight()) + 1;
    // Points in the legend band or past the last column give indexes above kCompareSize and so
    // give no cell.
    if (row > kCompareSize || column > kCompareSize) {
        return std::nullopt;
    }
    return CellPosition{row, column};
}

QSize CompareGrid::sizeHint() const {
    return {kRowHeaderWidth + kCompareSize * kCellWidth + 1,
            kTitleHeight + kColumnHeaderHeight + kCompareSize * kCellHeight + LegendHeight() + 1};
}

QSize CompareGrid::minimumSizeHint() const {
    // The minimum keeps the same header, title and legend bands as sizeHint but uses the smaller
    // minimum cell size.
    return {kRowHeaderWidth + kCompareSize * kMinCellWidth + 1, kTitleHeight + kColumnHeaderHeight +
                                                                    kCompareSize * kMinCellHeight +
                                                                    LegendHeight() + 1};
}

void CompareGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The screen draws the marked cell; Picture passes false, so exported images leave the mark
    // out.
    Paint(painter, true);
}

void CompareGrid::mousePressEvent(QMouseEvent* event) {
    // Only a press on a cell emits cellChosen; every press is still passed on to QWidget
    // afterwards.
    if (const std::optional<CellPosition> cell = CellAt(event->position().toPoint())) {
        emit cellChosen(*cell);
    }
    QWidget::mousePressEvent(event);
}

void CompareGrid::Paint(QPainter& painter, bool withMark) const {
    painter.fillRect(rect(), palette().window());
    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(12);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    painter.drawText(QRect(2, 0, width() - 4, kTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     Latin1(title_));

    const double w = CellWidth();
    const double h = CellHeight();
    // Header labels are fitted to the sample "10000" within the narrower of a cell and the row
    // header, at most 16 pixels high and 11 pixels in size.
    const QFont headerFont =
        FittingFont(font(), QStringLiteral("10000"), std::min<double>(w, kRowHeaderWidth),
                    std::min(h, 16.0), 11);
    painter.setFont(headerFont);
    for (int i = 1; i <= kCompareSize; ++i) {
        const QRect column = CellRect({1, i}).adjusted(0, 0, 0, 0);
        // Column headers take their left edge and width from row 1's cells, and row headers their
        // top and height from column 1's, so headers line up with the cells below and beside them.
        const QRect columnHeader(column.left(), kTitleHeight, column.width(), kColumnHeaderHeight);
        painter.fillRect(columnHeader, kHeaderBack);
        painter.setPen(Qt::black);
        painter.drawText(columnHeader, Qt::AlignCenter,
                         Latin1(std::string(headers_.columns.at(static_cast<std::size_t>(i - 1)))));
        const QRect row = CellRect({i, 1});
        const QRect rowHeader(0, row.top(), kRowHeaderWidth, row.height());
        painter.fillRect(rowHeader, kHeaderBack);
        painter.drawText(rowHeader.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter,
                         Latin1(std::string(headers_.rows.at(static_cast<std::size_t>(i - 1)))));
    }

    // Cell text is fitted to the sample "-88.88", up to 13 pixels, and the strong font is the same
    // size in bold.
    const QFont cellFont = FittingFont(font(), QStringLiteral("-88.88"), w, h, 13);
    QFont strongFont = cellFont;
    strongFont.setBold(true);
    ForEachCompareCell([&](CellPosition position) {
        const Cell& cell = CellOf(cells_, position);
        const QRect box = CellRect(position);
        painter.fillRect(box, ColourOf(cell.background));
        painter.setPen(kLines);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        // Dark cells of the scale take white text.
        const int light =
            (cell.background.r * 299 + cell.background.g * 587 + cell.background.b * 114) / 1000;
        // In the difference, a cell that did not change is set in grey, so those that did
        // stand out.
        const QColor text = !legend_ ? kMapText : cell.strong ? QColor(Qt::black) : kUnchangedText;
        // light is a 0 to 255 brightness weighted 299, 587 and 114 per thousand: pure blue gives
        // 29 and takes white text, while yellow (255, 255, 0) gives 225 and keeps the chosen
        // colour.
        painter.setPen(light < 128 ? QColor(Qt::white) : text);
        painter.setFont(cell.strong ? strongFont : cellFont);
        painter.drawText(box, Qt::AlignCenter, Latin1(cell.text));
    });
    // The mark is drawn after all the cells, so its thick black frame inset by 1 and thin cyan
    // frame inset by 3 lie over the cell's own border.
    if (withMark && marked_) {
        const QRect box = CellRect(*marked_);
        painter.setPen(QPen(Qt::black, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(1, 1, -2, -2));
        painter.setPen(QPen(QColor(0, 255, 255), 1));
        painter.drawRect(box.adjusted(3, 3, -4, -4));
    }
    // The legend is drawn only when one is set; without it the legend band has whatever height
    // LegendHeight gives.
    if (legend_) {
        PaintLegend(painter);
    }
}

void CompareGrid::PaintLegend(QPainter& painter) const {
    const Legend& legend = *legend_;
    // The legend sits in the bottom kLegendHeight pixels, starting 4 pixels into that band.
    const int top = height() - kLegendHeight + 4;
    const int barLeft = kRowHeaderWidth;
    const int swatch = 14;
    // The bar takes three fifths of the width right of the row header, and at least 60 pixels,
    // which also keeps barWidth - 1 above zero in the division below.
    const int barWidth = std::max(60, (width() - barLeft) * 3 / 5);
    const int barHeight = 10;
    for (int x = 0; x < barWidth; ++x) {
        // Pixel x maps linearly from -end at the first pixel to +end at the last; values closer to
        // zero than end / barWidth are drawn as exactly 0, so the middle shows the zero colour.
        const double value = legend.end * (2.0 * x / (barWidth - 1) - 1.0);
        painter.fillRect(
            QRect(barLeft + x, top, 1, barHeight),
            ColourOf(ScaleColour(std::abs(value) < legend.end / barWidth ? 0 : value, legend.end)));
    }
    painter.setPen(kLines);
    painter.drawRect(QRect(barLeft, top, barWidth, barHeight).adjusted(0, 0, -1, -1));
    QFont small = font();
    small.setPixelSize(10);
    painter.setFont(small);
    painter.setPen(Qt::black);
    const QRect labels(barLeft, top + barHeight, barWidth, kLegendHeight - barHeight - 4);
    painter.drawText(labels, Qt::AlignLeft | Qt::AlignTop,
                     Latin1(ScaleFigure(-legend.end, legend.view)));
    painter.drawText(labels, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("0"));
    painter.drawText(labels, Qt::AlignRight | Qt::AlignTop,
                     Latin1(ScaleFigure(legend.end, legend.view)));
    painter.drawText(QRect(2, top - 2, kRowHeaderWidth - 4, kLegendHeight - 2),
                     Qt::AlignLeft | Qt::AlignTop, QStringLiteral("B - A"));
    // The one-sided swatch sits 12 pixels right of the bar, with its label wrapped into the width
    // that is left.
    const int swatchLeft = barLeft + barWidth + 12;
    painter.fillRect(QRect(swatchLeft, top, swatch, barHeight), ColourOf(kOneSidedColour));
    painter.setPen(kLines);
    painter.drawRect(QRect(swatchLeft, top, swatch, barHeight).adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(
        QRect(swatchLeft + swatch + 4, top - 2, width() - swatchLeft - swatch - 4, kLegendHeight),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QStringLiteral("value in one map only"));
}

QImage CompareGrid::Picture(const std::string& caption) {
    // The caption is split at CR LF and drawn one 16-pixel line each above the grid; two lines
    // give a 36-pixel band, 16 * 2 + 4.
    const QStringList lines = Latin1(caption).split(QStringLiteral("\r\n"));
    constexpr int kLineHeight = 16;
    const int captionHeight = kLineHeight * static_cast<int>(lines.size()) + 4;
    // The image is the widget's current size plus the caption band, because Paint lays out from
    // the widget's own width and height, so the grid comes out at its on-screen cell sizes.
    QImage image(size().width(), size().height() + captionHeight, QImage::Format_RGB32);
    image.fill(palette().window().color());
    QPainter painter(&image);
    QFont font = this->font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i) {
        painter.drawText(QRect(2, 2 + i * kLineHeight, image.width() - 4, kLineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, lines.at(i));
    }
    // Shifting the painter down by the band lets Paint draw from y 0 as usual while landing below
    // the caption.
    painter.translate(0, captionHeight);
    Paint(painter, false);
    return image;
}

} // namespace kv
