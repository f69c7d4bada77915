// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Round instrument dial: scale with major and minor ticks, two coloured zone arcs, fixed face
// texts, a needle and a value caption under the hub. The static face is cached in a pixmap, so a
// new value only redraws needle and caption; every setter repaints only when something changed.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace kv {

struct GaugeZone {
    double start = 0;
    double end = 0;
    QColor colour;
};

class DialGauge : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kZoneCount = 2;

    explicit DialGauge(QWidget* parent = nullptr);

    void setMinimum(double minimum);
    void setMaximum(double maximum);
    void setRange(double minimum, double maximum);
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }

    void setMajorTick(double step);
    double majorTick() const { return majorTick_; }
    // Minor ticks between two major ticks.
    void setMinorTicks(int perMajor);
    int minorTicks() const { return minorTicks_; }

    // The two zone marks of an instrument: zone 0 (amber) lies between the marks, zone 1 (red)
    // from the second mark to the end of the scale beyond it (to the maximum when mark2 >= mark1,
    // to the minimum otherwise, as on a battery gauge where low is bad). The zones follow later
    // changes of minimum and maximum.
    void setZoneMarks(double mark1, double mark2);
    // An explicit zone (index 0 or 1); ends the marks mode for both zones. An empty zone
    // (start == end) is not drawn.
    void setZone(int index, double start, double end, const QColor& colour);
    // The zone as drawn at the present scale. Throws std::out_of_range for another index.
    GaugeZone zone(int index) const;

    // Texts printed on the face, the first one prominent ("RPM", "x 1000").
    void setFixedTexts(const QStringList& texts);
    QStringList fixedTexts() const { return fixedTexts_; }

    // The numbers of the major ticks in scale order, as GaugeTickLabel writes them; the face
    // prints every one of them, or every second (third ...) where they would collide.
    QStringList tickLabels() const;

    void setValue(double value);
    double value() const { return value_; }
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }

    void setBackgroundColour(const QColor& colour);
    QColor backgroundColour() const { return background_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void faceChanged();
    const QPixmap& face();
    // The hub drawn over the needle's base, cached like the face.
    const QPixmap& hub();
    // The caption's box and font, worked out again only when the caption or the size changes.
    struct CaptionLayout {
        QString text;
        QSize size;
        QFont font;
        QRectF box;
    };
    const CaptionLayout& captionLayout();
    const QPixmap& captionWindow(QSizeF box);
    // Where the needle and the caption window lie now: what a new value or caption repaints.
    QRect needleArea() const;
    QRect captionArea();

    double minimum_ = 0;
    double maximum_ = 100;
    double majorTick_ = 10;
    int minorTicks_ = 4;
    bool zonesFollowMarks_ = false;
    double mark1_ = 0;
    double mark2_ = 0;
    GaugeZone zones_[kZoneCount];
    QStringList fixedTexts_;
    double value_ = 0;
    QString caption_;
    QColor background_{0, 0, 255};
    QPixmap face_;
    bool faceValid_ = false;
    QPixmap hub_;
    QRect hubArea_; // where the hub picture goes on the dial
    QSize hubFor_;  // the dial size the hub picture was drawn for
    CaptionLayout captionLayout_;
    struct CaptionFont {
        QSize size; // the dial size it is for
        QFont font;
        QFontMetricsF metrics;
    };
    std::optional<CaptionFont> captionFont_; // the caption's font at full size
    QPixmap captionWindow_;                  // the caption's box, for its present size
};

} // namespace kv
