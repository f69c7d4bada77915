// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label that reports mouse presses, releases, clicks and double-clicks: the titles that act
// when clicked and the transparent labels over the key pad's shapes.

#include <QLabel>
#include <QMouseEvent>

namespace kv {

class ClickableLabel : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  signals:
    void pressed();
    void released();
    void clicked();
    void doubleClicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        emit pressed();
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        emit released();
        if (rect().contains(event->position().toPoint())) {
            emit clicked();
        }
        event->accept();
    }
    // The second press of a double-click is a press too (one send per press on the key pad).
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        emit pressed();
        emit doubleClicked();
        event->accept();
    }
};

} // namespace kv
