// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small filled circle: the Tx/Rx LEDs and the round key shapes of the programmer pad. Its colour
// is readable, since the receive LED toggles by reading it back.

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace kv {

class LedCircle : public QWidget {
    Q_OBJECT

  public:
    explicit LedCircle(QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }
    void setBorderColour(const QColor& colour);
    QColor borderColour() const { return border_; }
    // Optional text in the middle (a key's legend), drawn in black or white, whichever shows.
    void setText(const QString& text);
    QString text() const { return text_; }

    QSize sizeHint() const override;

  signals:
    // A left-button press and release both inside the circle's widget.
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QPixmap picture() const;

    QColor colour_{0, 128, 0};
    QColor border_{0, 0, 0};
    QString text_;
    bool pressed_ = false;
};

} // namespace kv
