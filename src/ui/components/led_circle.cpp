// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/components/led_circle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

namespace kv {

LedCircle::LedCircle(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void LedCircle::setColour(const QColor& colour) {
    if (colour != colour_) {
        colour_ = colour;
        update();
    }
}

void LedCircle::setBorderColour(const QColor& colour) {
    if (colour != border_) {
        border_ = colour;
        update();
    }
}

void LedCircle::setText(const QString& text) {
    if (text != text_) {
        text_ = text;
        update();
    }
}

QSize LedCircle::sizeHint() const {
    return {17, 17};
}

void LedCircle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture());
}

// The receive LED changes colour with every frame, so each look is drawn once and kept (in Qt's
// pixmap cache, which the pad keys of the same look share); an antialiased circle costs many
// times the copy.
QPixmap LedCircle::picture() const {
    const qreal ratio = devicePixelRatioF();
    QString key = QStringLiteral("kv-led:%1x%2@%3:%4:%5")
                      .arg(width())
                      .arg(height())
                      .arg(ratio)
                      .arg(colour_.rgba())
                      .arg(border_.rgba());
    if (!text_.isEmpty()) {
        key += QLatin1Char(':') + font().key() + QLatin1Char(':') + text_;
    }
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) {
        return picture;
    }
    picture = QPixmap(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height()) - 1.0;
    const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);
    painter.setPen(QPen(border_, 1));
    painter.setBrush(colour_);
    painter.drawEllipse(circle);
    if (!text_.isEmpty()) {
        painter.setFont(font());
        // Rec. 601 luma: dark text on light keys, light text on dark ones.
        const int luma =
            (colour_.red() * 299 + colour_.green() * 587 + colour_.blue() * 114) / 1000;
        painter.setPen(luma > 140 ? Qt::black : Qt::white);
        painter.drawText(circle, Qt::AlignCenter, text_);
    }
    painter.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

void LedCircle::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void LedCircle::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) {
        emit clicked();
    }
}

} // namespace kv
