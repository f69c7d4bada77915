// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/components/led_bar.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kv {

namespace {

const QColor kGreen{0, 220, 60};
const QColor kAmber{255, 190, 0};
const QColor kRed{255, 40, 30};

// Unlit segments: the segment colour sunk most of the way into the background.
QColor Dimmed(const QColor& lit, const QColor& background) {
    // The dim colour is 22% segment colour and 78% background. For red (255, 40, 30) over (16, 16,
    // 16) this gives (69, 21, 19).
    constexpr double kLitShare = 0.22;
    const auto mix = [](int a, int b) {
        return static_cast<int>(std::lround(a * kLitShare + b * (1 - kLitShare)));
    };
    return {mix(lit.red(), background.red()), mix(lit.green(), background.green()),
            mix(lit.blue(), background.blue())};
}

} // namespace

LedBar::LedBar(QWidget* parent) : QWidget(parent) {
    // The bar fills its whole rectangle, so what lies behind it is never drawn for it.
    setAttribute(Qt::WA_OpaquePaintEvent, background_.alpha() == 255);
}

void LedBar::barsChanged() {
    // Only the flag is cleared here; paintEvent redraws both cached bars before copying from them.
    barsValid_ = false;
    update();
}

void LedBar::setSegmentCount(int count) {
    count = std::max(1, count);
    if (count == segmentCount_) {
        return;
    }
    segmentCount_ = count;
    // The level is clamped so it never exceeds the count, which keeps litEnd inside the drawing
    // area.
    level_ = std::min(level_, segmentCount_);
    barsChanged();
}

void LedBar::setLevel(int level) {
    level = std::clamp(level, 0, segmentCount_);
    if (level != level_) {
        level_ = level;
        // A new level does not invalidate the bars; the next paint copies different parts of the
        // same two pixmaps.
        update();
    }
}

void LedBar::setOrientation(Qt::Orientation orientation) {
    if (orientation != orientation_) {
        orientation_ = orientation;
        barsChanged();
    }
}

void LedBar::setColourZones(int greenCount, int amberCount) {
    // This always switches back to graded colours and redraws, even when the counts are unchanged.
    // The given counts replace the proportional defaults from then on.
    graded_ = true;
    greenCount_ = std::max(0, greenCount);
    amberCount_ = std::max(0, amberCount);
    barsChanged();
}

void LedBar::setSegmentColours(const QList<QColor>& colours) {
    // An empty list restores grading. A non-empty list is used as the colours, so colours_ is
    // never empty while graded_ is false.
    graded_ = colours.isEmpty();
    colours_ = colours;
    barsChanged();
}

QColor LedBar::segmentColour(int index) const {
    if (index < 0 || index >= segmentCount_) {
        throw std::out_of_range("LED bar segment " + std::to_string(index));
    }
    if (!graded_) {
        return colours_.at(std::min<qsizetype>(index, colours_.size() - 1));
    }
    // A count of -1 means a proportion of the segment count. For 16 segments this gives
    // lround(9.6) = 10 green, 4 amber and the remaining 2 red.
    const int green =
        greenCount_ >= 0 ? greenCount_ : static_cast<int>(std::lround(segmentCount_ * 0.6));
    const int amber =
        amberCount_ >= 0 ? amberCount_ : static_cast<int>(std::lround(segmentCount_ * 0.25));
    if (index < green) {
        return kGreen;
    }
    return index < green + amber ? kAmber : kRed;
}

void LedBar::setBackgroundColour(const QColor& colour) {
    if (colour != background_) {
        background_ = colour;
        // A translucent background clears the opaque flag, so the parent is painted behind the
        // bar.
        setAttribute(Qt::WA_OpaquePaintEvent, background_.alpha() == 255);
        barsChanged();
    }
}

QSize LedBar::sizeHint() const {
    return orientation_ == Qt::Horizontal ? QSize(209, 33) : QSize(33, 209);
}

void LedBar::resizeEvent(QResizeEvent* event) {
    // The size check in paintEvent also catches a changed device pixel ratio, which does not cause
    // a resize.
    barsValid_ = false;
    QWidget::resizeEvent(event);
}

void LedBar::drawSegments(QPainter& painter, bool lit) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), background_);

    const bool horizontal = orientation_ == Qt::Horizontal;
    // Example: a 3 px margin on a 209-wide, 16-segment bar gives a pitch of 203 / 16 = 12.6875, a
    // gap of 2.28 (clamped to 1..4) and a radius of 2.5.
    const QRectF area = QRectF(rect()).adjusted(3, 3, -3, -3);
    const qreal length = horizontal ? area.width() : area.height();
    const qreal pitch = length / segmentCount_;
    const qreal gap = std::clamp(pitch * 0.18, 1.0, 4.0);
    const qreal radius = std::min<qreal>(2.5, pitch / 4);

    painter.setPen(Qt::NoPen);
    for (int i = 0; i < segmentCount_; ++i) {
        // Each segment is centred in its pitch slot with half a gap on each side. Vertical bars
        // count up from the bottom, so segment 0 is the lowest.
        const qreal offset = i * pitch + gap / 2;
        const QRectF segment =
            horizontal ? QRectF(area.left() + offset, area.top(), pitch - gap, area.height())
                       : QRectF(area.left(), area.bottom() - offset - (pitch - gap), area.width(),
                                pitch - gap);
        const QColor colour = segmentColour(i);
        painter.setBrush(lit ? colour : Dimmed(colour, background_));
        painter.drawRoundedRect(segment, radius, radius);
        if (lit) {
            // A lighter band along the lit segment reads as a glowing lamp.
            const QRectF shine = horizontal ? segment.adjusted(1, 1, -1, -segment.height() * 0.6)
                                            : segment.adjusted(1, 1, -segment.width() * 0.6, -1);
            painter.setBrush(colour.lighter(135));
            painter.drawRoundedRect(shine, radius, radius);
        }
    }
}

QPixmap LedBar::drawnBar(bool lit) const {
    const qreal ratio = devicePixelRatioF();
    QPixmap bar(size() * ratio);
    bar.setDevicePixelRatio(ratio);
    bar.fill(Qt::transparent);
    QPainter painter(&bar);
    drawSegments(painter, lit);
    return bar;
}

double LedBar::litEnd() const {
    const QRectF area = QRectF(rect()).adjusted(3, 3, -3, -3);
    if (orientation_ == Qt::Horizontal) {
        // Example: width 209, 16 segments, level 4 gives 3 + 203 * 4 / 16 = 53.75. This falls in
        // the gap between segment 3 (ends near 52.6) and segment 4 (starts near 54.9).
        return area.left() + area.width() * level_ / segmentCount_;
    }
    return area.bottom() - area.height() * level_ / segmentCount_;
}

void LedBar::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (!barsValid_ || litBar_.size() != size() * ratio) {
        litBar_ = drawnBar(true);
        unlitBar_ = drawnBar(false);
        barsValid_ = true;
    }
    // The two bars differ only inside the segments, and the lit part ends in a gap between
    // two segments, so the picture is the lit bar up to there and the unlit bar after it.
    // Whole pixels, so each part is copied as it was drawn.
    QPainter painter(this);
    const QRect whole = rect();
    // With end 54, a horizontal bar takes columns 0..53 from the lit picture and 54 onwards from
    // the unlit one. At level 0, only the margin is taken from the lit picture, and it is
    // identical in both.
    const int end = static_cast<int>(std::lround(litEnd()));
    const bool horizontal = orientation_ == Qt::Horizontal;
    const QRect lit = horizontal ? QRect(QPoint(0, 0), QPoint(end - 1, whole.bottom()))
                                 : QRect(QPoint(0, end), QPoint(whole.right(), whole.bottom()));
    const QRect unlit = horizontal ? QRect(QPoint(end, 0), QPoint(whole.right(), whole.bottom()))
                                   : QRect(QPoint(0, 0), QPoint(whole.right(), end - 1));
    const auto copy = [&](const QRect& part, const QPixmap& from) {
        if (!part.isEmpty()) {
            painter.drawPixmap(
                part, from, QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
        }
    };
    // Clipping to the widget drops a part that runs outside it; an empty or inverted part is
    // skipped by copy.
    copy(lit & whole, litBar_);
    copy(unlit & whole, unlitBar_);
}

} // namespace kv
