// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Row (or column) of LED segments lighting an integer level out of a segment count. Segment
// colours are graded green, amber, red by default, or set per segment; unlit segments show a dim
// shade of their colour so the scale stays readable. The bar is drawn twice, all lit and all
// unlit, into two cached pixmaps; a new level only copies the two parts from them.

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QWidget>

namespace kv {

class LedBar : public QWidget {
    Q_OBJECT

  public:
    explicit LedBar(QWidget* parent = nullptr);

    // At least 1; a level above the new count is clamped to it.
    void setSegmentCount(int count);
    int segmentCount() const { return segmentCount_; }

    // Clamped to 0..segmentCount().
    void setLevel(int level);
    int level() const { return level_; }

    // Horizontal bars fill from the left, vertical bars from the bottom.
    void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const { return orientation_; }

    // Graded colours: the first greenCount segments green, the next amberCount amber, the rest red.
    void setColourZones(int greenCount, int amberCount);
    // One colour per segment from the first; segments beyond the list repeat its last colour.
    void setSegmentColours(const QList<QColor>& colours);
    // Colour of segment index (0-based, the first to light). Throws std::out_of_range.
    QColor segmentColour(int index) const;

    void setBackgroundColour(const QColor& colour);
    QColor backgroundColour() const { return background_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Segment colours, count, orientation, background or size changed: draw the bars anew.
    void barsChanged();
    void drawSegments(QPainter& painter, bool lit) const;
    QPixmap drawnBar(bool lit) const;
    // Where the lit part ends: in the gap after the last lit segment.
    double litEnd() const;

    int segmentCount_ = 16;
    int level_ = 0;
    Qt::Orientation orientation_ = Qt::Horizontal;
    bool graded_ = true;
    int greenCount_ = -1; // -1: proportion of the count
    int amberCount_ = -1;
    QList<QColor> colours_;
    QColor background_{16, 16, 16};
    QPixmap litBar_;
    QPixmap unlitBar_;
    bool barsValid_ = false;
};

} // namespace kv
