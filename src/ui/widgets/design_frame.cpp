// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/design_frame.h"

#include <QPainter>

namespace kv {

// Paints the frame by hand: an outline drawn dark, then light one pixel lower-right, with any
// title centred in a filled box over the top line.
void DesignFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    const QFontMetrics metrics(font());
    // With a title, the outline starts at half the text height, so the caption straddles it.
    const int top = title().isEmpty() ? 0 : metrics.height() / 2;
    const QRect outline(0, top, width() - 2, height() - top - 2);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(outline);
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(outline.translated(1, 1));
    if (title().isEmpty()) {
        return;
    }
    const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    p.fillRect(caption, palette().color(backgroundRole()));
    p.setPen(palette().color(foregroundRole()));
    p.drawText(caption, Qt::AlignCenter, title());
}

} // namespace kv
