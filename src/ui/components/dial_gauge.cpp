// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/components/dial_gauge.h"

#include "ui/components/gauge_scale.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace kv {

namespace {

// The scale sweeps 240 degrees clockwise from lower left (210 degrees, counter-clockwise from
// three o'clock) to lower right, leaving room under the hub for the caption.
constexpr double kStartDegrees = 210;
constexpr double kSweepDegrees = 240;

const QColor kAmberZone{255, 176, 0};
const QColor kRedZone{235, 20, 20};
const QColor kNeedle{255, 200, 40};
const QColor kInk{255, 255, 255};

double AngleRadians(double fraction) {
    return (kStartDegrees - kSweepDegrees * fraction) * std::numbers::pi / 180;
}

QPointF OnCircle(QPointF centre, double radius, double angle) {
    return {centre.x() + radius * std::cos(angle), centre.y() - radius * std::sin(angle)};
}

bool SameValue(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

struct DialGeometry {
    QPointF centre;
    double radius = 0;
};

DialGeometry Geometry(QSize size) {
    const double margin = 3;
    // Height takes the radius above the centre and about 0.75 radius below it for the caption.
    const double radius = std::max(
        8.0, std::min((size.width() - 2 * margin) / 2, (size.height() - 2 * margin) / 1.78));
    return {{size.width() / 2.0, margin + radius + 1}, radius};
}

QFont PixelFont(double pixels, bool bold) {
    QFont font;
    font.setPixelSize(std::max(7, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    // Numbers and units in Latin-1, the caption new at every display tick: no OpenType shaping
    // (the font's kerning still applies), which would cost several times the drawing.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// The largest font up to `pixels` in which text fits `width`.
QFont FittedFont(const QString& text, double pixels, bool bold, double width) {
    QFont font = PixelFont(pixels, bold);
    while (font.pixelSize() > 7 && QFontMetricsF(font).horizontalAdvance(text) > width) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

// The needle: a tapered blade with a short tail, outlined so it stands out on any background.
struct Needle {
    QPainterPath blade;
    double outline = 0;
    QRectF area; // every pixel the outlined, antialiased blade touches
};

Needle NeedleAt(const DialGeometry& dial, double fraction) {
    const QPointF c = dial.centre;
    const double r = dial.radius;
    const double angle = AngleRadians(fraction);
    const double halfBase = std::max(1.6, r * 0.045);
    const QPointF tip = OnCircle(c, r * 0.9, angle);
    const QPointF tail = OnCircle(c, -r * 0.16, angle);
    const QPointF side(std::cos(angle + std::numbers::pi / 2),
                       -std::sin(angle + std::numbers::pi / 2));
    Needle needle;
    needle.blade.moveTo(tip);
    needle.blade.lineTo(c + side * halfBase);
    needle.blade.lineTo(tail + side * halfBase * 0.7);
    needle.blade.lineTo(tail - side * halfBase * 0.7);
    needle.blade.lineTo(c - side * halfBase);
    needle.blade.closeSubpath();
    needle.outline = std::max(0.8, r * 0.012);
    const double reach = needle.outline + 1;
    needle.area = needle.blade.boundingRect().adjusted(-reach, -reach, reach, reach);
    return needle;
}

} // namespace

DialGauge::DialGauge(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DialGauge::faceChanged() {
    faceValid_ = false;
    update();
}

void DialGauge::setMinimum(double minimum) {
    setRange(minimum, maximum_);
}

void DialGauge::setMaximum(double maximum) {
    setRange(minimum_, maximum);
}

void DialGauge::setRange(double minimum, double maximum) {
    if (SameValue(minimum, minimum_) && SameValue(maximum, maximum_)) {
        return;
    }
    minimum_ = minimum;
    maximum_ = maximum;
    faceChanged();
}

void DialGauge::setMajorTick(double step) {
    if (!SameValue(step, majorTick_)) {
        majorTick_ = step;
        faceChanged();
    }
}

void DialGauge::setMinorTicks(int perMajor) {
    perMajor = std::max(0, perMajor);
    if (perMajor != minorTicks_) {
        minorTicks_ = perMajor;
        faceChanged();
    }
}

void DialGauge::setZoneMarks(double mark1, double mark2) {
    if (zonesFollowMarks_ && SameValue(mark1, mark1_) && SameValue(mark2, mark2_)) {
        return;
    }
    zonesFollowMarks_ = true;
    mark1_ = mark1;
    mark2_ = mark2;
    faceChanged();
}

void DialGauge::setZone(int index, double start, double end, const QColor& colour) {
    if (index < 0 || index >= kZoneCount) {
        throw std::out_of_range("gauge zone " + std::to_string(index));
    }
    const GaugeZone& present = zones_[index];
    if (!zonesFollowMarks_ && SameValue(present.start, start) && SameValue(present.end, end) &&
        present.colour == colour) {
        return;
    }
    if (zonesFollowMarks_) {
        for (int i = 0; i < kZoneCount; ++i) {
            zones_[i] = zone(i);
        }
        zonesFollowMarks_ = false;
    }
    zones_[index] = {start, end, colour};
    faceChanged();
}

GaugeZone DialGauge::zone(int index) const {
    if (index < 0 || index >= kZoneCount) {
        throw std::out_of_range("gauge zone " + std::to_string(index));
    }
    if (!zonesFollowMarks_) {
        return zones_[index];
    }
    const bool highIsBad = mark2_ >= mark1_;
    if (index == 0) {
        return {std::min(mark1_, mark2_), std::max(mark1_, mark2_), kAmberZone};
    }
    return highIsBad ? GaugeZone{mark2_, std::max(mark2_, maximum_), kRedZone}
                     : GaugeZone{std::min(mark2_, minimum_), mark2_, kRedZone};
}

void DialGauge::setFixedTexts(const QStringList& texts) {
    if (texts != fixedTexts_) {
        fixedTexts_ = texts;
        faceChanged();
    }
}

QStringList DialGauge::tickLabels() const {
    QStringList labels;
    for (const GaugeTick& tick : GaugeTicks(minimum_, maximum_, majorTick_, minorTicks_)) {
        if (tick.major) {
            labels << QString::fromStdString(GaugeTickLabel(tick.value, majorTick_));
        }
    }
    return labels;
}

// A new value or caption asks for its old and its new place only: the panel moves its dials at
// every display tick, and a whole dial is many times the needle's and the caption's pixels.
void DialGauge::setValue(double value) {
    if (!SameValue(value, value_)) {
        const QRect before = needleArea();
        value_ = value;
        update(QRegion(before) + needleArea());
    }
}

void DialGauge::setCaption(const QString& caption) {
    if (caption != caption_) {
        const QRect before = captionArea();
        caption_ = caption;
        update(QRegion(before) + captionArea());
    }
}

QRect DialGauge::needleArea() const {
    return NeedleAt(Geometry(size()), GaugeFraction(value_, minimum_, maximum_))
        .area.toAlignedRect();
}

QRect DialGauge::captionArea() {
    if (caption_.isEmpty()) {
        return {};
    }
    // The box's outline is drawn antialiased across its edge.
    return captionLayout().box.adjusted(-2, -2, 2, 2).toAlignedRect();
}

void DialGauge::setBackgroundColour(const QColor& colour) {
    if (colour != background_) {
        background_ = colour;
        faceChanged();
    }
}

QSize DialGauge::sizeHint() const {
    return {145, 129};
}

QSize DialGauge::minimumSizeHint() const {
    return {60, 54};
}

void DialGauge::resizeEvent(QResizeEvent* event) {
    faceValid_ = false;
    QWidget::resizeEvent(event);
}

const QPixmap& DialGauge::face() {
    const qreal ratio = devicePixelRatioF();
    if (faceValid_ && face_.size() == size() * ratio) {
        return face_;
    }
    face_ = QPixmap(size() * ratio);
    face_.setDevicePixelRatio(ratio);
    QPainter painter(&face_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    painter.fillRect(rect(), background_);
    painter.setPen(QPen(background_.darker(170), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

    const DialGeometry dial = Geometry(size());
    const QPointF c = dial.centre;
    const double r = dial.radius;
    const auto arcRect = [&](double radius) {
        return QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
    };

    // Dial disc: a darker well behind the scale lifts ticks and numbers off the background.
    QRadialGradient well(c, r * 1.02);
    well.setColorAt(0, background_.darker(125));
    well.setColorAt(0.92, background_.darker(165));
    well.setColorAt(1, background_.darker(220));
    painter.setPen(Qt::NoPen);
    painter.setBrush(well);
    painter.drawEllipse(c, r * 1.02, r * 1.02);

    // Zone bands along the outer edge, under the ticks.
    const double bandRadius = r * 0.925;
    for (int i = 0; i < kZoneCount; ++i) {
        const GaugeZone z = zone(i);
        const double from = GaugeFraction(std::min(z.start, z.end), minimum_, maximum_);
        const double to = GaugeFraction(std::max(z.start, z.end), minimum_, maximum_);
        if (to <= from || !z.colour.isValid()) {
            continue;
        }
        painter.setPen(QPen(z.colour, std::max(2.0, r * 0.11), Qt::SolidLine, Qt::FlatCap));
        const double startDeg = kStartDegrees - kSweepDegrees * from;
        const double spanDeg = -kSweepDegrees * (to - from);
        painter.drawArc(arcRect(bandRadius), static_cast<int>(std::lround(startDeg * 16)),
                        static_cast<int>(std::lround(spanDeg * 16)));
    }

    // Scale line and ticks.
    painter.setPen(QPen(kInk, std::max(1.0, r * 0.018)));
    painter.drawArc(arcRect(r * 0.985), static_cast<int>(kStartDegrees * 16),
                    static_cast<int>(-kSweepDegrees * 16));
    const std::vector<GaugeTick> ticks = GaugeTicks(minimum_, maximum_, majorTick_, minorTicks_);
    const QPen majorPen(kInk, std::max(1.5, r * 0.035), Qt::SolidLine, Qt::FlatCap);
    const QPen minorPen(kInk, std::max(1.0, r * 0.016), Qt::SolidLine, Qt::FlatCap);
    for (const GaugeTick& tick : ticks) {
        const double angle = AngleRadians(GaugeFraction(tick.value, minimum_, maximum_));
        painter.setPen(tick.major ? majorPen : minorPen);
        painter.drawLine(OnCircle(c, r * (tick.major ? 0.78 : 0.87), angle),
                         OnCircle(c, r * 0.985, angle));
    }

    // Numbers of the major ticks; every second (or third ...) one when they would collide.
    const QFont labelFont = PixelFont(r * 0.165, true);
    painter.setFont(labelFont);
    const QFontMetricsF metrics(labelFont);
    std::vector<std::pair<double, QString>> labels;
    double widest = 0;
    for (const GaugeTick& tick : ticks) {
        if (tick.major) {
            labels.emplace_back(tick.value,
                                QString::fromStdString(GaugeTickLabel(tick.value, majorTick_)));
            widest = std::max(widest, metrics.horizontalAdvance(labels.back().second));
        }
    }
    const double labelRadius = r * 0.58;
    std::size_t stride = 1;
    if (labels.size() > 1) {
        const double apart = labelRadius * kSweepDegrees * std::numbers::pi / 180 *
                             (labels.size() > 1 ? 1.0 / static_cast<double>(labels.size() - 1) : 1);
        stride = static_cast<std::size_t>(std::ceil((widest + r * 0.06) / apart));
        stride = std::max<std::size_t>(1, stride);
    }
    painter.setPen(kInk);
    std::vector<QRectF> drawnLabels; // as tight as their text, for fitting the title
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const bool last = i + 1 == labels.size();
        // Keep the end value when it lands on the stride; never crowd it against a neighbour.
        if (i % stride != 0 && !(last && stride == 1)) {
            continue;
        }
        const double angle = AngleRadians(GaugeFraction(labels[i].first, minimum_, maximum_));
        const QPointF at = OnCircle(c, labelRadius, angle);
        const QRectF box(at.x() - widest, at.y() - metrics.height() / 2, 2 * widest,
                         metrics.height());
        painter.drawText(box, Qt::AlignCenter, labels[i].second);
        const double half = metrics.horizontalAdvance(labels[i].second) / 2;
        drawnLabels.emplace_back(at.x() - half, box.top(), 2 * half, box.height());
    }

    // The first fixed text names the instrument above the hub; the others (units, "x 1000")
    // share one smaller line between the hub and the caption window. The title stands just
    // above the hub, shrunk to pass between the tick numbers beside it.
    if (!fixedTexts_.isEmpty()) {
        const double titlePixels = r * 0.175;
        const QRectF titleBox(c.x() - r * 0.6, c.y() - r * 0.33, r * 1.2, titlePixels * 1.3);
        double room = r * 0.8;
        for (const QRectF& label : drawnLabels) {
            if (label.bottom() > titleBox.top() && label.top() < titleBox.bottom()) {
                const double inner =
                    label.left() > c.x() ? label.left() - c.x() : c.x() - label.right();
                room = std::min(room, 2 * (inner - r * 0.1));
            }
        }
        painter.setFont(FittedFont(fixedTexts_.front(), titlePixels, true, room));
        painter.setPen(kInk);
        painter.drawText(titleBox, Qt::AlignCenter, fixedTexts_.front());
        const QString units = fixedTexts_.mid(1).join(QStringLiteral("  "));
        if (!units.isEmpty()) {
            const double unitPixels = r * 0.13;
            painter.setFont(FittedFont(units, unitPixels, false, r * 1.3));
            painter.setPen(QColor(215, 225, 255));
            painter.drawText(QRectF(c.x() - r * 0.7, c.y() + r * 0.12, r * 1.4, unitPixels * 1.3),
                             Qt::AlignCenter, units);
        }
    }
    faceValid_ = true;
    return face_;
}

const QPixmap& DialGauge::hub() {
    const qreal ratio = devicePixelRatioF();
    if (hubFor_ == size() && !hub_.isNull() && hub_.devicePixelRatio() == ratio) {
        return hub_;
    }
    const DialGeometry dial = Geometry(size());
    const QPointF c = dial.centre;
    const double r = dial.radius;
    const double extent = r * 0.09 + 2; // the rim's pen and its antialiasing
    hubArea_ = QRectF(c.x() - extent, c.y() - extent, 2 * extent, 2 * extent).toAlignedRect();
    hubFor_ = size();
    hub_ = QPixmap(hubArea_.size() * ratio);
    hub_.setDevicePixelRatio(ratio);
    hub_.fill(Qt::transparent);
    QPainter painter(&hub_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-hubArea_.topLeft());
    QRadialGradient gradient(c - QPointF(r * 0.03, r * 0.03), r * 0.11);
    gradient.setColorAt(0, QColor(120, 120, 130));
    gradient.setColorAt(1, QColor(20, 20, 25));
    painter.setPen(QPen(QColor(200, 200, 210), 1));
    painter.setBrush(gradient);
    painter.drawEllipse(c, r * 0.09, r * 0.09);
    return hub_;
}

const DialGauge::CaptionLayout& DialGauge::captionLayout() {
    if (captionLayout_.text == caption_ && captionLayout_.size == size()) {
        return captionLayout_;
    }
    const DialGeometry dial = Geometry(size());
    const QPointF c = dial.centre;
    const double r = dial.radius;
    const double maxWidth = r * 1.15;
    // The caption changes at every display tick; its full-size font is kept for the dial's
    // size, so a caption that fits (nearly every one) costs one measurement only.
    if (!captionFont_ || captionFont_->size != size()) {
        const QFont font = PixelFont(r * 0.2, true);
        captionFont_ = CaptionFont{size(), font, QFontMetricsF(font)};
    }
    QFont font = captionFont_->font;
    QFontMetricsF metrics = captionFont_->metrics;
    double advance = metrics.horizontalAdvance(caption_);
    if (advance > maxWidth - 6) {
        font = FittedFont(caption_, r * 0.2, true, maxWidth - 6);
        metrics = QFontMetricsF(font);
        advance = metrics.horizontalAdvance(caption_);
    }
    const double width = std::min(maxWidth, advance + r * 0.22);
    const double height = metrics.height() + 2;
    // On whole pixels, so the window's picture can be copied into place.
    const QRectF box(std::round(c.x() - width / 2), std::round(c.y() + r * 0.42), std::round(width),
                     std::round(height));
    captionLayout_ = {caption_, size(), font, box};
    return captionLayout_;
}

// The caption window without its text, drawn once for its size: an antialiased rounded box costs
// many times the copy, and the caption changes at every display tick. Its outline lies across
// the box's edge, so the picture reaches one pixel beyond the box all round.
const QPixmap& DialGauge::captionWindow(QSizeF box) {
    const qreal ratio = devicePixelRatioF();
    const QSize size = box.toSize() + QSize(2, 2);
    if (captionWindow_.size() == size * ratio && captionWindow_.devicePixelRatio() == ratio) {
        return captionWindow_;
    }
    captionWindow_ = QPixmap(size * ratio);
    captionWindow_.setDevicePixelRatio(ratio);
    captionWindow_.fill(Qt::transparent);
    QPainter painter(&captionWindow_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
    painter.setBrush(QColor(10, 10, 20, 215));
    painter.drawRoundedRect(QRectF(QPointF(1, 1), box), 3, 3);
    return captionWindow_;
}

void DialGauge::paintEvent(QPaintEvent* event) {
    // A repaint is often for a small part only (an LED lying on the dial, a moved needle), so
    // what lies wholly outside the part asked for is left out.
    const QRegion& exposed = event->region();
    QPainter painter(this);
    painter.drawPixmap(0, 0, face());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Caption window under the hub.
    if (!caption_.isEmpty()) {
        const CaptionLayout& caption = captionLayout();
        if (exposed.intersects(captionArea())) {
            painter.drawPixmap(caption.box.topLeft() - QPointF(1, 1),
                               captionWindow(caption.box.size()));
            painter.setFont(caption.font);
            painter.setPen(kInk);
            painter.drawText(caption.box, Qt::AlignCenter, caption_);
        }
    }

    const Needle needle = NeedleAt(Geometry(size()), GaugeFraction(value_, minimum_, maximum_));
    if (exposed.intersects(needle.area.toAlignedRect())) {
        painter.setPen(QPen(QColor(40, 20, 0), needle.outline));
        painter.setBrush(kNeedle);
        painter.drawPath(needle.blade);
    }

    const QPixmap& hubPicture = hub();
    if (exposed.intersects(hubArea_)) {
        painter.drawPixmap(hubArea_.topLeft(), hubPicture);
    }
}

} // namespace kv
