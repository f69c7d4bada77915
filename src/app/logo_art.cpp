// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/logo_art.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace kv {

namespace {

// Six colours per colouring: the two ends of the background gradient, the wordmark fill and
// outline, the stripe colour (also used for the underline) and the strap-line text.
struct Palette {
    QColor top;
    QColor bottom;
    QColor word;
    QColor outline;
    QColor stripe;
    QColor strap;
};

Palette PaletteOf(LogoColouring colouring) {
    switch (colouring) {
    case LogoColouring::First:
        return {{10, 20, 90}, {0, 0, 30}, {255, 210, 0}, {0, 0, 0}, {255, 140, 0}, {200, 200, 255}};
    case LogoColouring::Second:
        return {{200, 20, 20}, {90, 0, 0},    {255, 255, 255},
                {60, 0, 0},    {255, 220, 0}, {255, 230, 230}};
    // Base falls out of the switch to the final return, so Base and any value outside the enum get
    // the grey palette.
    case LogoColouring::Base:
        break;
    }
    return {{40, 40, 40},    {0, 0, 0},       {230, 30, 30},
            {255, 255, 255}, {160, 160, 160}, {200, 200, 200}};
}

// Speed stripes that run out of the wordmark to the right.
void DrawStripes(QPainter& p, const QRectF& area, const QColor& colour) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        // Example: in a 100-pixel-high area, stripe i = 2 sits 54 pixels down, is 6 pixels high
        // and starts at 78% of the width. Each next stripe is lower and starts further right.
        const double y = area.top() + area.height() * (0.30 + 0.12 * i);
        const double h = area.height() * 0.06;
        const double x = area.left() + area.width() * (0.70 + 0.04 * i);
        QLinearGradient fade(x, 0, area.right(), 0);
        fade.setColorAt(0, colour);
        // The gradient ends in the same colour with alpha 0, so each stripe fades out toward the
        // right edge.
        fade.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
        p.setBrush(fade);
        QPainterPath slant;
        // A parallelogram slanted by its own height, leaning the same way on both ends.
        slant.moveTo(x + h, y);
        slant.lineTo(area.right(), y);
        slant.lineTo(area.right() - h, y + h);
        slant.lineTo(x, y + h);
        slant.closeSubpath();
        p.drawPath(slant);
    }
}

} // namespace

QPixmap DrawLogo(LogoColouring colouring, QSize size) {
    const Palette colours = PaletteOf(colouring);
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, size.width(), size.height());

    QLinearGradient back(0, 0, 0, area.height());
    back.setColorAt(0, colours.top);
    back.setColorAt(1, colours.bottom);
    p.fillRect(area, back);
    DrawStripes(p, area, colours.stripe);

    QFont word(QStringLiteral("DejaVu Sans"));
    word.setBold(true);
    word.setItalic(true);
    word.setLetterSpacing(QFont::PercentageSpacing, 108);
    word.setPixelSize(static_cast<int>(area.height() * 0.52));
    QPainterPath text;
    text.addText(0, 0, word, QStringLiteral("KORVADYNE"));
    const QRectF bounds = text.boundingRect();
    // The scale only shrinks, never stretches, and only horizontally. Example: a word 500 wide in
    // a 400-wide area gives min(1, 320/500) = 0.64.
    const double scale = std::min(1.0, area.width() * 0.8 / bounds.width());
    p.save();
    // The origin sits 5% in and 62% down, where addText placed the baseline at y 0. Translating by
    // -bounds.left() starts the leftmost ink at that origin.
    p.translate(area.width() * 0.05, area.height() * 0.62);
    p.scale(scale, 1.0);
    p.translate(-bounds.left(), 0);
    p.setPen(QPen(colours.outline, 2.0));
    p.setBrush(colours.word);
    p.drawPath(text);
    p.restore();

    QFont strap(QStringLiteral("DejaVu Sans"));
    strap.setBold(true);
    strap.setPixelSize(std::max(8, static_cast<int>(area.height() * 0.13)));
    strap.setLetterSpacing(QFont::PercentageSpacing, 140);
    // A banner narrower than the main window's shrinks the strap line to fit across.
    const QString strapText = QStringLiteral("ENGINE MANAGEMENT SYSTEMS");
    // The size shrinks one pixel at a time until the text fits within 90% of the width. It stops
    // at 6 pixels even if the text still does not fit; the starting size is at least 8.
    while (strap.pixelSize() > 6 &&
           QFontMetricsF(strap).horizontalAdvance(strapText) > area.width() * 0.9) {
        strap.setPixelSize(strap.pixelSize() - 1);
    }
    p.setFont(strap);
    p.setPen(colours.strap);
    p.drawText(
        QRectF(area.width() * 0.05, area.height() * 0.70, area.width() * 0.9, area.height() * 0.25),
        Qt::AlignLeft | Qt::AlignVCenter, strapText);
    // The underline at 68% lies between the wordmark baseline at 62% and the strap box, which
    // starts at 70%.
    p.setPen(QPen(colours.stripe, 3));
    p.drawLine(QPointF(area.width() * 0.05, area.height() * 0.68),
               QPointF(area.width() * 0.95, area.height() * 0.68));
    return pixmap;
}

} // namespace kv
