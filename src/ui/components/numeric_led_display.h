// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Seven-segment numeric read-out (the AFR display). It shows a number text as given; a text that
// is not a number shows dashes. Repaints only when the text or a colour changes.

#include "ui/components/seven_segment.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

namespace kv {

class NumericLedDisplay : public QWidget {
    Q_OBJECT

  public:
    explicit NumericLedDisplay(QWidget* parent = nullptr);

    void setDigitCount(int count); // at least 1
    int digitCount() const { return digitCount_; }

    void setText(const QString& text);
    QString text() const { return text_; }
    // Shows value in its shortest exact form (14.7 as "14.7").
    void setNumber(double value);

    // Whether the text shown is a number, and that number (0 when it is not).
    bool hasNumber() const;
    double value() const;

    // The cells as painted.
    std::vector<SevenSegmentCell> cells() const;

    void setBackgroundColour(const QColor& colour);
    QColor backgroundColour() const { return background_; }
    void setSegmentColour(const QColor& colour);
    QColor segmentColour() const { return segment_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int digitCount_ = 4;
    QString text_;
    QColor background_{0, 0, 255};
    QColor segment_{255, 210, 0};
};

} // namespace kv
