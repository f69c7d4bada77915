// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/components/numeric_led_display.h"

#include "core/numeric.h"

#include <QPainter>
#include <QPolygonF>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace kv {

namespace {

// A segment as a six-sided bar between two points, in a digit cell of unit width and height 2;
// the painter scales it to the cell.
QPolygonF Bar(QPointF from, QPointF to, qreal thickness) {
    // paintEvent passes points already mapped to pixels. Equal y picks the horizontal hexagon;
    // every other segment, including the leaning verticals whose x differs end to end, takes the
    // second shape. With thickness 0.2 from (0.04,0) to (0.96,0): (0.04,0), (0.14,-0.1),
    // (0.86,-0.1), (0.96,0), (0.86,0.1), (0.14,0.1).
    const qreal half = thickness / 2;
    if (from.y() == to.y()) {
        return QPolygonF({{from.x(), from.y()},
                          {from.x() + half, from.y() - half},
                          {to.x() - half, to.y() - half},
                          {to.x(), to.y()},
                          {to.x() - half, to.y() + half},
                          {from.x() + half, from.y() + half}});
    }
    return QPolygonF({{from.x(), from.y()},
                      {from.x() + half, from.y() + half},
                      {to.x() + half, to.y() - half},
                      {to.x(), to.y()},
                      {to.x() - half, to.y() - half},
                      {from.x() - half, from.y() + half}});
}

// Pairs a segment's bit in SevenSegmentCell::segments with its two end points in the unit cell.
struct SegmentShape {
    SevenSegmentBit bit;
    QPointF from;
    QPointF to;
};

// Segment end points in the unit cell (x 0..1, y 0..2), a small gap left at every corner.
constexpr qreal kGap = 0.04;
const std::array<SegmentShape, 7> kSegments{{
    {kSegmentA, {0 + kGap, 0}, {1 - kGap, 0}},
    {kSegmentB, {1, 0 + kGap}, {1, 1 - kGap}},
    {kSegmentC, {1, 1 + kGap}, {1, 2 - kGap}},
    {kSegmentD, {0 + kGap, 2}, {1 - kGap, 2}},
    {kSegmentE, {0, 1 + kGap}, {0, 2 - kGap}},
    {kSegmentF, {0, 0 + kGap}, {0, 1 - kGap}},
    {kSegmentG, {0 + kGap, 1}, {1 - kGap, 1}},
}};

// Colour of a segment that is off: 12% segment mixed into 88% background. With the default yellow
// (255,210,0) on blue (0,0,255), red 30.6 rounds to 31, green 25.2 to 25 and blue 224.4 to 224.
QColor Unlit(const QColor& segment, const QColor& background) {
    constexpr double kShare = 0.12;
    const auto mix = [](int a, int b) {
        return static_cast<int>(std::lround(a * kShare + b * (1 - kShare)));
    };
    return {mix(segment.red(), background.red()), mix(segment.green(), background.green()),
            mix(segment.blue(), background.blue())};
}

} // namespace

NumericLedDisplay::NumericLedDisplay(QWidget* parent) : QWidget(parent) {}

void NumericLedDisplay::setDigitCount(int count) {
    // Counts below 1 become 1, so paintEvent never divides by zero and cells() always has a cell.
    count = std::max(1, count);
    if (count != digitCount_) {
        digitCount_ = count;
        update();
    }
}

void NumericLedDisplay::setText(const QString& text) {
    if (text != text_) {
        text_ = text;
        update();
    }
}

// to_chars in fixed format with no precision writes the shortest text that reads back as the same
// double. A value too long for the 64-byte buffer (1e300 needs 301 digits) fails, leaving an empty
// text, which shows as dashes.
void NumericLedDisplay::setNumber(double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    setText(result.ec == std::errc() ? QString::fromLatin1(buffer, result.ptr - buffer)
                                     : QString());
}

bool NumericLedDisplay::hasNumber() const {
    return IsDisplayableNumber(text_.toLatin1().data());
}

double NumericLedDisplay::value() const {
    // Read with "." as the point in every locale, as the texts come from the ECU.
    const QByteArray bytes = text_.toLatin1();
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // A text that is not a number gives 0, matching hasNumber() being false.
    return IsDisplayableNumber(text) ? NumericValue(text) : 0.0;
}

std::vector<SevenSegmentCell> NumericLedDisplay::cells() const {
    // digitCount_ is at least 1, so the vector holds exactly digitCount_ cells, which paintEvent
    // indexes directly.
    return SevenSegmentCells(text_.toLatin1().data(), digitCount_);
}

void NumericLedDisplay::setBackgroundColour(const QColor& colour) {
    if (colour != background_) {
        background_ = colour;
        update();
    }
}

void NumericLedDisplay::setSegmentColour(const QColor& colour) {
    if (colour != segment_) {
        segment_ = colour;
        update();
    }
}

QSize NumericLedDisplay::sizeHint() const {
    // About 30 pixels a digit plus 12 of margin: the default 4 digits ask for 132 by 52.
    return {30 * digitCount_ + 12, 52};
}

void NumericLedDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), background_);

    // Each digit sits in a cell of `pitch` pixels; the digit is about half as wide as high.
    const qreal margin = std::max(3.0, height() * 0.1);
    // For a 132x52 widget: margin 5.2, pitch 30.4, digitHeight min(41.6, 48.64) = 41.6, digitWidth
    // min(20.67, 22.88) = 20.67, thickness 4.34, top 5.2.
    const qreal pitch = (width() - 2 * margin) / digitCount_;
    const qreal digitHeight = std::min(height() - 2 * margin, pitch * 1.6);
    const qreal digitWidth = std::min(pitch * 0.68, digitHeight * 0.55);
    const qreal thickness = std::max(1.5, digitWidth * 0.21);
    const qreal top = (height() - digitHeight) / 2;
    const qreal bottom = top + digitHeight;
    const qreal slant = 0.08; // digits lean right, as on a real display
    const QColor unlit = Unlit(segment_, background_);

    painter.setPen(Qt::NoPen);
    const std::vector<SevenSegmentCell> shown = cells();
    for (int i = 0; i < digitCount_; ++i) {
        const SevenSegmentCell& cell = shown[static_cast<std::size_t>(i)];
        // Centres the digit in its cell, then moves it left by 8% of the pitch to offset the
        // rightward lean.
        const qreal left = margin + i * pitch + (pitch - digitWidth) / 2 - pitch * 0.08;
        // Unit cell (x 0..1, y 0..2) to pixels, leaning right with height.
        const auto toPixels = [&](QPointF p) {
            // Unit y 0..2 maps to top+thickness/2 .. bottom-thickness/2 so the bars stay inside
            // the digit height; x then shifts right by slant per pixel above the bottom, so the
            // top leans most.
            const qreal y = top + thickness / 2 + p.y() * (digitHeight - thickness) / 2;
            const qreal x = left + thickness / 2 + p.x() * (digitWidth - thickness);
            return QPointF(x + (bottom - y) * slant, y);
        };
        for (const SegmentShape& segment : kSegments) {
            const QPolygonF unitBar = Bar(toPixels(segment.from), toPixels(segment.to), thickness);
            painter.setBrush((cell.segments & segment.bit) ? segment_ : unlit);
            painter.drawPolygon(unitBar);
        }
        // The point sits right of the digit, in the gap before the next cell.
        const qreal dot = thickness * 1.2;
        const QPointF dotCentre(left + digitWidth + (pitch - digitWidth) / 2.5, bottom - dot / 2);
        painter.setBrush(cell.point ? segment_ : unlit);
        painter.drawEllipse(dotCentre, dot / 2, dot / 2);
    }
}

} // namespace kv
