// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/afr_heat_map.h"

#include "core/numeric.h"
#include "ui/adapters/widget_look.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <optional>

namespace kv {

namespace {

const QColor kHeaderColour(192, 192, 192); // the grids' silver headers
const QColor kLiveCellColour(0, 255, 255); // cyan, as the grids mark the live cell
// Used for each cell's outline, the legend bar's frame and the white swatch's frame.
const QColor kGridLineColour(128, 128, 128);
// From this cell height on, the live cell's frame has a dark line inside the cyan too; in a
// smaller cell it would run through the figure.
constexpr int kFramedTextHeight = 28;

// Pixel sizes of the cell texts: the smallest a figure is set in before it loses a decimal,
// and the smallest of all before a text is only scaled down to fit.
constexpr int kMinFigurePixels = 10;
constexpr int kMinShortPixels = 8;
constexpr int kMaxFigurePixels = 16;
constexpr int kMaxCountPixels = 12;
// Each cap is lowered further by LargestPixels to the height of its box; the count's start is also
// raised to at least kMinCountPixels, so a very small figure font never forces the count below 7
// before Shrunk takes over.
constexpr int kMinCountPixels = 7;

// The resulting QColor is opaque; Rgb carries only the three channels.
QColor ToQColor(const Rgb& rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

// Dark text on light colours, white on dark ones.
QColor TextColourOn(const QColor& background) {
    // Weights green most and blue least, scaled by 1000 so integer maths keeps a 0..255 range:
    // white gives 255 and black text, pure red 76 and pure blue 29 give white text, and pure green
    // gives 149, over the cut of 140, so black text.
    const int luminance =
        (299 * background.red() + 587 * background.green() + 114 * background.blue()) / 1000;
    return luminance < 140 ? QColor(Qt::white) : QColor(Qt::black);
}

QFont CellFont(int pixels, bool bold) {
    // The sans-serif style hint lets a system without Arial still pick a sans-serif face; the
    // pixel size is kept at least 1, the smallest Qt accepts.
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, pixels));
    font.setBold(bold);
    return font;
}

bool Fits(const QFont& font, const QString& text, QSize box) {
    // Width goes through TextWidth with its margin; the height test lets the font's line height
    // exceed the box by up to 2 pixels, so a font 18 pixels high still fits a box of 16.
    return TextWidth(font, text) <= box.width() && QFontMetrics(font).height() <= box.height() + 2;
}

// The largest font from `largest` down to `smallest` pixels in which the text fits the box.
std::optional<QFont> LargestFitting(const QString& text, QSize box, int largest, int smallest,
                                    bool bold) {
    // Tries every size from the top down and returns the first that fits, so it is the largest;
    // gives nothing when largest is below smallest or no size fits.
    for (int pixels = largest; pixels >= smallest; --pixels) {
        QFont font = CellFont(pixels, bold);
        if (Fits(font, text, box)) {
            return font;
        }
    }
    return std::nullopt;
}

// A font small enough for the text to fit, however small that is.
QFont Shrunk(const QString& text, QSize box, int from, bool bold) {
    // Searches down to 1 pixel, and when even that does not fit still returns the 1-pixel font, so
    // every caller gets a font to draw with.
    if (std::optional<QFont> font = LargestFitting(text, box, from, 1, bold)) {
        return *font;
    }
    return CellFont(1, bold);
}

int LargestPixels(QSize box, int cap) {
    // A box 10 high with a cap of 16 starts at 10; a box 0 high or less starts at 1.
    return std::clamp(box.height(), 1, cap);
}

} // namespace

int TextWidth(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    // Takes the larger of the advance and the drawn bounds, since either can be the wider for a
    // given text.
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width()) + 2;
}

CellTextFit FitCellText(const CellView& view, QSize size) {
    CellTextFit fit;
    // Leaves a pixel free at the left and right but none at top or bottom; the width stays at
    // least 1 in cells under 3 pixels wide.
    const QRect inside(QPoint(1, 0), QSize(std::max(1, size.width() - 2), size.height()));
    const bool withCount = !view.count.empty();
    // With a count the figure takes the top three fifths and the count the rest: a cell 29 high
    // gives 17 and 12; without one the figure takes it all and the count box is 0 high.
    const int figureHeight = withCount ? inside.height() * 3 / 5 : inside.height();
    fit.figureBox = QRect(inside.left(), inside.top(), inside.width(), figureHeight);
    fit.countBox = QRect(inside.left(), inside.top() + figureHeight, inside.width(),
                         inside.height() - figureHeight);

    const QString full = Latin1(view.figure);
    // Falls back to the full figure when no short form is given, so the later branches always have
    // a text.
    const QString shorter = Latin1(view.shortFigure.empty() ? view.figure : view.shortFigure);
    // Figures of one view share a size where they fit in it: the size of a figure of five
    // characters; only longer ones are set smaller.
    int largest = LargestPixels(fit.figureBox.size(), kMaxFigurePixels);
    // Sizes a sample five-character figure first and uses its size as the cap for the real one, so
    // figures of equal length in different cells come out the same size; when even the sample does
    // not fit at 10 pixels, the cap stays at the box height.
    if (auto common = LargestFitting(QStringLiteral("00.00"), fit.figureBox.size(), largest,
                                     kMinFigurePixels, true)) {
        largest = common->pixelSize();
    }
    // Three tiers: the full figure down to 10 pixels, else the short one down to 8, else the short
    // one shrunk as far as it must go.
    if (auto font = LargestFitting(full, fit.figureBox.size(), largest, kMinFigurePixels, true)) {
        fit.figure = full;
        fit.figureFont = *font;
    } else if (auto shortFont =
                   LargestFitting(shorter, fit.figureBox.size(), largest, kMinShortPixels, true)) {
        fit.figure = shorter;
        fit.figureFont = *shortFont;
    } else {
        fit.figure = shorter;
        fit.figureFont = Shrunk(shorter, fit.figureBox.size(), largest, true);
    }

    fit.count = Latin1(view.count);
    // The count never outgrows the figure it belongs to.
    const int countLargest = std::min(LargestPixels(fit.countBox.size(), kMaxCountPixels),
                                      std::max(kMinCountPixels, fit.figureFont.pixelSize()));
    // An empty count gets a font here too; PaintCell only draws the count when its text is not
    // empty.
    if (auto font =
            LargestFitting(fit.count, fit.countBox.size(), countLargest, kMinCountPixels, false)) {
        fit.countFont = *font;
    } else {
        fit.countFont = Shrunk(fit.count, fit.countBox.size(), countLargest, false);
    }
    return fit;
}

AfrHeatMap::AfrHeatMap(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HeatMap"));
    // paintEvent fills each dirty rectangle with the window colour itself, so Qt need not clear
    // the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize AfrHeatMap::sizeHint() const {
    // The header column, kAnalysisSize cells each way, a pixel for the last grid line, and the
    // caption, column-header and legend bands above and below.
    return {kRowHeaderWidth + kAnalysisSize * kCellWidth + 1,
            GridTop() + kAnalysisSize * kCellHeight + 1 + kLegendHeight};
}

QSize AfrHeatMap::minimumSizeHint() const {
    return {kRowHeaderWidth + kAnalysisSize * kMinCellWidth + 1,
            GridTop() + kAnalysisSize * kMinCellHeight + 1 + kLegendHeight};
}

int AfrHeatMap::CellWidth() const {
    // Integer division spreads the width after the header and closing line evenly and leaves the
    // remainder blank at the right: for 16 cells, a width of 500 gives (500 - 44 - 1) / 16 = 28.
    return std::max(1, (width() - kRowHeaderWidth - 1) / kAnalysisSize);
}

int AfrHeatMap::CellHeight() const {
    return std::max(1, (height() - GridTop() - kLegendHeight - 1) / kAnalysisSize);
}

QRect AfrHeatMap::LegendRect() const {
    // Starts just under the last cell's closing line and takes everything below, so height lost to
    // CellHeight's rounding goes to the legend.
    const int top = GridTop() + kAnalysisSize * CellHeight() + 1;
    return {0, top, width(), height() - top};
}

void AfrHeatMap::SetHeaders(const AxisLabels16& rows, const AxisLabels16& columns) {
    // Unchanged labels repaint nothing; otherwise only the column-header band and the row-header
    // strip are invalidated.
    if (rows == rowHeaders_ && columns == columnHeaders_) {
        return;
    }
    rowHeaders_ = rows;
    columnHeaders_ = columns;
    update(QRect(0, kCaptionHeight, width(), kColumnHeaderHeight));
    update(QRect(0, GridTop(), kRowHeaderWidth, height()));
}

void AfrHeatMap::SetCell(CellPosition cell, const CellView& view) {
    // At gives a reference into cells_, so the comparison and the assignment act on the stored
    // view.
    CellView& shown = At(cells_, cell);
    if (shown == view) {
        return;
    }
    shown = view;
    RepaintCell(cell);
    // Only an open tooltip of this very cell is refreshed, asking tooltip_ again and placing it at
    // the cell's centre.
    if (cell == tooltipCell_ && QToolTip::isVisible() && tooltip_) {
        ShowTooltip(cell, mapToGlobal(CellRect(cell).center()));
    }
}

void AfrHeatMap::SetLiveCell(CellPosition cell) {
    // Every outside position is stored as the default CellPosition, so moving between two outside
    // positions compares equal and repaints nothing.
    if (!IsMapCell(cell)) {
        cell = {};
    }
    if (cell == live_) {
        return;
    }
    // The old cell is repainted to drop its frame and the new one to draw it; a default position
    // has no cell to repaint.
    const CellPosition old = live_;
    live_ = cell;
    if (IsMapCell(old)) {
        RepaintCell(old);
    }
    if (IsMapCell(cell)) {
        RepaintCell(cell);
    }
}

void AfrHeatMap::SetCaption(const std::string& caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
    update(QRect(0, 0, width(), kCaptionHeight));
}

void AfrHeatMap::SetLegend(double deadBandPercent, int threshold) {
    // Only the legend shows these values, so only LegendRect is invalidated.
    if (deadBandPercent == deadBand_ && threshold == threshold_) {
        return;
    }
    deadBand_ = deadBandPercent;
    threshold_ = threshold;
    update(LegendRect());
}

const std::string& AfrHeatMap::RowHeader(int row) const {
    // Rows are counted from 1, the labels from 0.
    return rowHeaders_.at(static_cast<std::size_t>(row - 1));
}

const std::string& AfrHeatMap::ColumnHeader(int column) const {
    return columnHeaders_.at(static_cast<std::size_t>(column - 1));
}

QRect AfrHeatMap::CellRect(CellPosition cell) const {
    const int w = CellWidth();
    const int h = CellHeight();
    // Each rectangle is a pixel wider and taller than the step, so neighbours share a border line:
    // with cells 28 by 30, cell (1, 1) spans x 44 to 72 and cell (1, 2) starts at 72.
    return {kRowHeaderWidth + (cell.column - 1) * w, GridTop() + (cell.row - 1) * h, w + 1, h + 1};
}

CellPosition AfrHeatMap::CellAt(QPoint point) const {
    const int x = point.x() - kRowHeaderWidth;
    const int y = point.y() - GridTop();
    // Points left of or above the grid are rejected before dividing, since integer division would
    // round small negatives to 0 and put them in the first cell.
    if (x < 0 || y < 0) {
        return {};
    }
    const CellPosition cell{y / CellHeight() + 1, x / CellWidth() + 1};
    // Points in the blank remainder or the legend give positions past the map: with cells 28 wide
    // the grid ends at x 492, and x 495 gives column (451 / 28) + 1 = 17, which becomes the
    // default.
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
    // Hands over the list and leaves an empty one, so each repaint request is reported once.
    return std::exchange(repainted_, {});
}

QImage AfrHeatMap::Picture() {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().window().color());
    // render paints through paintEvent at once, so the flag only needs to be off for this call for
    // PaintCell to leave out the live frame.
    liveFrameShown_ = false;
    render(&image);
    liveFrameShown_ = true;
    // The render added to painted_; clearing it keeps the saved picture out of what
    // TakePaintedRegion reports.
    painted_ = {};
    return image;
}

void AfrHeatMap::RepaintCell(CellPosition cell) {
    // Qt may merge several updates into one paint, but each request stays in repainted_, in order.
    repainted_.push_back(cell);
    update(CellRect(cell));
}

void AfrHeatMap::ShowTooltip(CellPosition cell, QPoint globalPos) {
    tooltipCell_ = cell;
    // Passing the cell's rectangle lets Qt hide the tooltip once the mouse leaves that cell.
    QToolTip::showText(globalPos, Latin1(tooltip_(cell)), this, CellRect(cell));
}

bool AfrHeatMap::event(QEvent* event) {
    // Returns true either way, so QWidget's own tooltip handling never runs; outside a cell or
    // without a tooltip source, any shown tooltip is hidden.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const CellPosition cell = CellAt(help->pos());
        if (!IsMapCell(cell) || !tooltip_) {
            tooltipCell_ = {};
            QToolTip::hideText();
            event->ignore();
        } else {
            ShowTooltip(cell, help->globalPos());
        }
        return true;
    }
    if (event->type() == QEvent::Leave) {
        // Forgets the tooltip cell on leaving, so SetCell does not refresh a tooltip for a cell no
        // longer under the mouse.
        tooltipCell_ = {};
    }
    return QWidget::event(event);
}

void AfrHeatMap::paintEvent(QPaintEvent* event) {
    painted_ += event->region();
    QPainter painter(this);
    // Only the region's bounding rectangle is used, so a paint may redraw more than the region
    // asked for.
    const QRect dirty = event->rect();
    // Clears the whole dirty area first, since the painters below leave gaps, such as the blank
    // remainder right of the last column.
    painter.fillRect(dirty, palette().window());
    if (dirty.top() < kCaptionHeight) {
        PaintCaption(painter);
    }
    // The headers test the dirty rectangle one by one themselves.
    PaintHeaders(painter, dirty);
    ForEachCell([&](CellPosition cell) {
        if (CellRect(cell).intersects(dirty)) {
            PaintCell(painter, cell);
        }
    });
    if (LegendRect().intersects(dirty)) {
        PaintLegend(painter);
    }
}

void AfrHeatMap::PaintCaption(QPainter& painter) const {
    const QRect box(4, 0, width() - 8, kCaptionHeight);
    const QString text = Latin1(caption_);
    // Starts at 13 and shrinks to fit, but not below 9; a caption too long even at 9 is cut with
    // an ellipsis at the right instead.
    QFont font = Shrunk(text, box.size(), 13, true);
    if (font.pixelSize() < 9) {
        font = CellFont(9, true);
    }
    painter.setFont(font);
    painter.setPen(palette().windowText().color());
    painter.drawText(box, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(text, Qt::ElideRight, box.width()));
}

QFont AfrHeatMap::HeaderFont(const AxisLabels16& labels, QSize size) {
    // Each label's search starts at the size found so far, so the result is the smallest any label
    // needs and all labels of an axis share it.
    int pixels = 11;
    for (const std::string& label : labels) {
        pixels = std::min(pixels, Shrunk(Latin1(label), size, pixels, true).pixelSize());
    }
    return CellFont(pixels, true);
}

void AfrHeatMap::PaintHeaders(QPainter& painter, const QRect& dirty) const {
    const int w = CellWidth();
    const int h = CellHeight();
    // Column labels keep a pixel free on every side; row labels keep 2 pixels at left and right
    // and none above or below.
    const QFont columnFont =
        HeaderFont(columnHeaders_, QSize(w, kColumnHeaderHeight) - QSize(2, 2));
    const QFont rowFont = HeaderFont(rowHeaders_, QSize(kRowHeaderWidth, h) - QSize(4, 0));
    const QRect corner(0, kCaptionHeight, kRowHeaderWidth, kColumnHeaderHeight);
    if (corner.intersects(dirty)) {
        painter.fillRect(corner, QColor(0, 128, 128));
        painter.setPen(Qt::white);
        painter.setFont(CellFont(11, true));
        painter.drawText(corner, Qt::AlignCenter, QStringLiteral("RPM"));
    }
    for (int i = 1; i <= kAnalysisSize; ++i) {
        const QRect column(kRowHeaderWidth + (i - 1) * w, kCaptionHeight, w, kColumnHeaderHeight);
        if (column.intersects(dirty)) {
            const QString text = Latin1(ColumnHeader(i));
            // Each header fill leaves a pixel of window colour at its left and bottom (columns) or
            // top and right (rows), which shows as the line between headers.
            painter.fillRect(column.adjusted(1, 0, 0, -1), kHeaderColour);
            painter.setPen(Qt::black);
            painter.setFont(columnFont);
            painter.drawText(column, Qt::AlignCenter, text);
        }
        const QRect row(0, GridTop() + (i - 1) * h, kRowHeaderWidth, h);
        if (row.intersects(dirty)) {
            const QString text = Latin1(RowHeader(i));
            painter.fillRect(row.adjusted(0, 1, -1, 0), kHeaderColour);
            painter.setPen(Qt::black);
            painter.setFont(rowFont);
            painter.drawText(row, Qt::AlignCenter, text);
        }
    }
}

void AfrHeatMap::PaintCell(QPainter& painter, CellPosition cell) const {
    const CellView& view = Cell(cell);
    // Drops the shared closing line, so the cell's own outline is drawn over box; FitCellText gets
    // the size inside it, e.g. 27 by 29 for a cell 28 by 30, and the texts start a pixel in from
    // the top left.
    const QRect box = CellRect(cell).adjusted(0, 0, -1, -1);
    const QColor background = ToQColor(view.background);
    painter.fillRect(box, background);
    painter.setPen(kGridLineColour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);

    const CellTextFit fit = FitCellText(view, box.size() - QSize(1, 1));
    const QPoint origin = box.topLeft() + QPoint(1, 1);
    painter.setPen(TextColourOn(background));
    painter.setFont(fit.figureFont);
    painter.drawText(fit.figureBox.translated(origin), Qt::AlignCenter, fit.figure);
    if (!fit.count.isEmpty()) {
        painter.setFont(fit.countFont);
        painter.drawText(fit.countBox.translated(origin), Qt::AlignCenter, fit.count);
    }

    // The frame is drawn last, over the texts.
    if (cell == live_ && liveFrameShown_) {
        // Cyan between two dark lines, so it shows on green and blue as on white and red.
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(box);
        painter.setPen(QPen(kLiveCellColour, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // A 2-pixel pen set 1.5 pixels in lies just inside the black outline.
        painter.drawRect(QRectF(box).adjusted(1.5, 1.5, -1.5, -1.5));
        if (box.height() >= kFramedTextHeight) {
            painter.setPen(QPen(Qt::black, 1));
            painter.drawRect(box.adjusted(3, 3, -3, -3));
        }
    }
}

void AfrHeatMap::PaintLegend(QPainter& painter) const {
    const QRect area = LegendRect().adjusted(4, 4, -4, -2);
    painter.fillRect(LegendRect(), palette().window());
    const QFont font = CellFont(10, false);
    painter.setFont(font);
    const QString rich = QStringLiteral("rich");
    const QString lean = QStringLiteral("lean");
    const QString white = Latin1("below " + std::to_string(threshold_) + " samples");
    const int whiteBox = 12;
    const int whiteWidth = whiteBox + 4 + TextWidth(font, white);
    const int barLeft = area.left() + TextWidth(font, rich) + 2;
    // The bar takes what is left between the rich label at the left and, at the right, the lean
    // label, the swatch and its text; a narrow widget keeps it at least 1 pixel wide.
    const int barRight = area.right() - whiteWidth - 8 - TextWidth(font, lean) - 2;
    const int barHeight = 10;
    const QRect bar(barLeft, area.top(), std::max(1, barRight - barLeft), barHeight);

    // The bar from the full rich colour to the full lean one, in change percent.
    const double full = FullColourPercent(deadBand_);
    for (int x = 0; x < bar.width(); ++x) {
        // Maps x linearly from -full at the first column to +full at the last: with full = 10 and
        // a bar 201 wide, x = 100 gives 0 and x = 200 gives +10; the max guards a bar 1 wide
        // against division by zero.
        const double change = -full + 2 * full * x / std::max(1, bar.width() - 1);
        const Rgb rgb = ChangeColour(change, deadBand_);
        painter.fillRect(QRect(bar.left() + x, bar.top(), 1, bar.height()), ToQColor(rgb));
    }
    painter.setPen(kGridLineColour);
    // The outline runs one pixel outside the bar on every side.
    painter.drawRect(bar.adjusted(-1, -1, 0, 0));
    painter.setPen(palette().windowText().color());
    painter.drawText(QRect(area.left(), bar.top() - 2, barLeft - area.left(), barHeight + 4),
                     Qt::AlignLeft | Qt::AlignVCenter, rich);
    painter.drawText(QRect(bar.right() + 3, bar.top() - 2, TextWidth(font, lean), barHeight + 4),
                     Qt::AlignLeft | Qt::AlignVCenter, lean);

    // Tick labels under the bar: the full colours and the dead band.
    const QString fullText = Latin1(ShortestDecimal(full));
    const QString bandText = Latin1(ShortestDecimal(deadBand_));
    const QFont small = CellFont(9, false);
    painter.setFont(small);
    const int labelsTop = bar.bottom() + 1;
    const int labelsHeight = area.bottom() - labelsTop + 1;
    // The three labels share the bar's width: the negative full percent at its left end, the
    // positive at its right, and the dead band centred where a change of 0 falls.
    painter.drawText(QRect(bar.left(), labelsTop, bar.width(), labelsHeight),
                     Qt::AlignLeft | Qt::AlignTop, QStringLiteral("-") + fullText + '%');
    painter.drawText(QRect(bar.left(), labelsTop, bar.width(), labelsHeight),
                     Qt::AlignRight | Qt::AlignTop, QStringLiteral("+") + fullText + '%');
    painter.drawText(QRect(bar.left(), labelsTop, bar.width(), labelsHeight),
                     Qt::AlignHCenter | Qt::AlignTop,
                     QString(QChar(0xB1)) + bandText + QStringLiteral("% on target"));

    // White: not enough samples for a colour.
    painter.setFont(font);
    // Right-aligned in the area, so its text fills the width reserved in whiteWidth.
    const QRect swatch(area.right() - whiteWidth + 1, bar.top(), whiteBox, barHeight);
    painter.fillRect(swatch, Qt::white);
    painter.setPen(kGridLineColour);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    painter.setPen(palette().windowText().color());
    painter.drawText(QRect(swatch.right() + 4, bar.top() - 2, whiteWidth, barHeight + 4),
                     Qt::AlignLeft | Qt::AlignVCenter, white);
}

} // namespace kv
