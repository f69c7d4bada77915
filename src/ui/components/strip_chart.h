// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Strip chart widget: plots the channels of a StripChartData with title, axis names, tick
// labels, a value scale with two level lines, a cursor, caption slots and markers. Used as the
// main window's REFs chart and as the logger's and gauges window's log charts.
//
// Adding samples never paints at once: update() is coalesced by Qt into one repaint per pass
// of the event loop, however many samples arrive. The user places the cursor with the mouse:
// a press emits pressed(), moves the cursor to the nearest sample and emits cursorMoved(); a drag
// with the button held moves it further; the release emits released(). Setting the cursor from
// code raises no signal.

#include "ui/components/strip_chart_data.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <span>

namespace kv {

enum class MarkerShape { Triangle = 0, Diamond = 1, Circle = 2, Square = 3, Cross = 4 };

class StripChart : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kCaptionSlots = 16;
    static constexpr int kHorizontal = 0;    // orientation: samples run left to right
    static constexpr int kVertical = 1;      // samples run top to bottom
    static constexpr int kDisplayNormal = 0; // the window scrolls
    static constexpr int kDisplayWrap = 1;   // a sweep overwrites the oldest samples in place

    explicit StripChart(QWidget* parent = nullptr);

    // --- data (see StripChartData for the meanings) ---
    const StripChartData& data() const { return data_; }
    void setChannelCount(int count);
    int channelCount() const { return data_.channelCount(); }
    void setCapacity(int samples);
    void clear();
    // Samples 1..n from a source (see StripChartData::setSource).
    void setSource(std::shared_ptr<const StripSampleSource> source);
    void addValue(int channel, double value);
    void addSample(std::span<const double> values);
    int pointCount() const { return data_.pointCount(); }
    // Only 0 is meaningful: it clears the chart (as the logger does after a clear).
    void setPointCount(int count);
    void setSpan(int samples);
    int span() const { return data_.span(); }
    double lowerBound() const { return data_.lowerBound(); }
    double upperBound() const { return data_.upperBound(); }
    void setLowerBound(double bound);
    void setUpperBound(double bound);
    void setWindow(double lower, double upper);
    double cursor() const { return data_.cursor(); }
    void setCursor(double position);
    double valueAtCursor(int channel) const { return data_.valueAtCursor(channel); }
    double maximum(int channel) const { return data_.maximum(channel); }
    double minimum(int channel) const { return data_.minimum(channel); }
    double mean(int channel) const { return data_.mean(channel); }
    bool paused() const { return data_.paused(); }
    void setPaused(bool paused);
    // A marker at the latest sample; text (optional) is stamped beside it.
    void addMarker(double value, const QColor& colour, MarkerShape shape, const QString& text = {});

    // --- channels (index 0 .. channelCount()-1, else std::out_of_range) ---
    void setChannelVisible(int channel, bool visible);
    bool channelVisible(int channel) const;
    void setChannelLineWidth(int channel, int width);
    int channelLineWidth(int channel) const;
    void setChannelColour(int channel, const QColor& colour);
    QColor channelColour(int channel) const;
    // Legend text, drawn when the channel's caption slot is empty.
    void setChannelName(int channel, const QString& name);
    QString channelName(int channel) const;

    // --- captions: slots 0 .. kCaptionSlots-1, else std::out_of_range ---
    // A slot below channelCount() is drawn in that channel's colour unless given its own.
    void setCaption(int slot, const QString& text);
    QString caption(int slot) const;
    void clearCaptions();
    void setCaptionColour(int slot, const QColor& colour);
    // The colour the slot is drawn in.
    QColor captionColour(int slot) const;

    // --- axes ---
    void setTitle(const QString& title);
    QString title() const { return title_; }
    void setXAxisTitle(const QString& title);
    QString xAxisTitle() const { return xAxisTitle_; }
    void setYAxisTitle(const QString& title);
    QString yAxisTitle() const { return yAxisTitle_; }
    // Tick labels spread evenly over the window, the last at its upper bound (8 labels over
    // 0..16 stand at samples 2, 4, ..., 16). Empty: sample numbers.
    void setXTickLabels(const QStringList& labels);
    QStringList xTickLabels() const { return xTickLabels_; }
    // Value scale, bottom to top.
    void setScale(double bottom, double top);
    double scaleBottom() const { return scaleBottom_; }
    double scaleTop() const { return scaleTop_; }
    // Two level lines (dashed) across the plot.
    void setLevels(double upper, double lower);
    double upperLevel() const { return upperLevel_; }
    double lowerLevel() const { return lowerLevel_; }

    // --- look ---
    // Colour around the plot (titles, ticks, captions stand on it).
    void setBackgroundColour(const QColor& colour);
    QColor backgroundColour() const { return background_; }
    void setTextColour(const QColor& colour);
    QColor textColour() const { return text_; }
    // The two colours the "Colours" switch swaps: plot area and grid.
    void setPlotColour(const QColor& colour);
    QColor plotColour() const { return plot_; }
    void setGridColour(const QColor& colour);
    QColor gridColour() const { return grid_; }
    void setOrientation(int orientation); // kHorizontal or kVertical
    int orientation() const { return orientation_; }
    void setDisplayMode(int mode); // kDisplayNormal or kDisplayWrap
    int displayMode() const { return displayMode_; }

    QSize sizeHint() const override;

  signals:
    void pressed(double sample, double value);
    void released(double sample, double value);
    void cursorMoved(double position);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    struct ChannelLook {
        bool visible = true;
        int lineWidth = 2;
        QColor colour;
        QString name;
    };
    struct CaptionSlot {
        QString text;
        QColor colour; // invalid: the channel's or the text colour
    };
    ChannelLook& look(int channel);
    const ChannelLook& look(int channel) const;
    CaptionSlot& slot(int index);
    const CaptionSlot& slot(int index) const;
    void moveCursorTo(const QPointF& point);

    StripChartData data_;
    std::vector<ChannelLook> looks_;
    std::vector<CaptionSlot> captions_{kCaptionSlots};
    QString title_;
    QString xAxisTitle_;
    QString yAxisTitle_;
    QStringList xTickLabels_;
    double scaleBottom_ = 0;
    double scaleTop_ = 100;
    double upperLevel_ = 0;
    double lowerLevel_ = 0;
    QColor background_{0, 0, 255};
    QColor text_{255, 255, 255};
    QColor plot_{192, 192, 192};
    QColor grid_{255, 255, 255};
    int orientation_ = kHorizontal;
    int displayMode_ = kDisplayNormal;
    bool mouseHeld_ = false;
};

} // namespace kv
