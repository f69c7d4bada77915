// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/components/strip_chart.h"

#include "ui/components/strip_chart_painter.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kv {

namespace {

// Trace colours for channels the window gives none: distinct on silver and on white.
const QColor kDefaultTraceColours[] = {
    {255, 0, 0},   {0, 0, 255}, {200, 160, 0}, {0, 160, 0},   {0, 0, 0},
    {0, 160, 160}, {0, 64, 64}, {96, 96, 255}, {200, 0, 200}, {128, 64, 0},
};

// Wraps after ten colours: channel 12 gets the third one, (200,160,0).
QColor DefaultTraceColour(std::size_t channel) {
    return kDefaultTraceColours[channel % std::size(kDefaultTraceColours)];
}

// Two NaNs count as equal, so setting NaN again does not repaint; 0.0 and -0.0 also count as the
// same.
bool SameValue(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

StripChart::StripChart(QWidget* parent) : QWidget(parent) {
    // With this attribute Qt skips erasing the background before paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Gives looks_ its first entry, so a new chart has one channel in the first default colour.
    setChannelCount(1);
}

// --- data ---

void StripChart::setChannelCount(int count) {
    data_.setChannelCount(count);
    const std::size_t oldCount = looks_.size();
    // Sized to whatever count data_ holds after the call, so looks_ follows data_. Existing
    // channels keep their look, only added ones get a default colour, and shrinking drops the
    // looks past the end.
    looks_.resize(static_cast<std::size_t>(data_.channelCount()));
    for (std::size_t c = oldCount; c < looks_.size(); ++c) {
        looks_[c].colour = DefaultTraceColour(c);
    }
    update();
}

void StripChart::setCapacity(int samples) {
    data_.setCapacity(samples);
    update();
}

void StripChart::clear() {
    data_.clear();
    update();
}

void StripChart::setSource(std::shared_ptr<const StripSampleSource> source) {
    data_.setSource(std::move(source));
    update();
}

void StripChart::addValue(int channel, double value) {
    // addValue and addSample repaint only when data_ reports that the sample changed something.
    if (data_.addValue(channel, value)) {
        update();
    }
}

void StripChart::addSample(std::span<const double> values) {
    if (data_.addSample(values)) {
        update();
    }
}

void StripChart::setPointCount(int count) {
    // Any other count is ignored.
    if (count == 0) {
        clear();
    }
}

void StripChart::setSpan(int samples) {
    data_.setSpan(samples);
    update();
}

void StripChart::setLowerBound(double bound) {
    if (!SameValue(bound, data_.lowerBound())) {
        data_.setLowerBound(bound);
        update();
    }
}

void StripChart::setUpperBound(double bound) {
    if (!SameValue(bound, data_.upperBound())) {
        data_.setUpperBound(bound);
        update();
    }
}

void StripChart::setWindow(double lower, double upper) {
    // Lower first, then upper; each compares and asks for a repaint on its own, and Qt merges the
    // update() calls.
    setLowerBound(lower);
    setUpperBound(upper);
}

void StripChart::setCursor(double position) {
    if (!SameValue(position, data_.cursor())) {
        data_.setCursor(position);
        update();
    }
}

void StripChart::setPaused(bool paused) {
    // No repaint is requested here.
    data_.setPaused(paused);
}

void StripChart::addMarker(double value, const QColor& colour, MarkerShape shape,
                           const QString& text) {
    // Alpha is dropped, only the RGB bits are passed, and the text goes over as Latin-1.
    if (data_.addMarker(value, colour.rgb() & 0xFFFFFFu, static_cast<int>(shape),
                        text.toLatin1().toStdString())) {
        update();
    }
}

// --- channels ---

StripChart::ChannelLook& StripChart::look(int channel) {
    // Reuses the const overload's range check and casts the const away from its result, as *this
    // is not const here.
    return const_cast<ChannelLook&>(std::as_const(*this).look(channel));
}

const StripChart::ChannelLook& StripChart::look(int channel) const {
    if (channel < 0 || channel >= channelCount()) {
        throw std::out_of_range("strip chart channel " + std::to_string(channel));
    }
    return looks_[static_cast<std::size_t>(channel)];
}

void StripChart::setChannelVisible(int channel, bool visible) {
    if (look(channel).visible != visible) {
        look(channel).visible = visible;
        update();
    }
}

bool StripChart::channelVisible(int channel) const {
    return look(channel).visible;
}

void StripChart::setChannelLineWidth(int channel, int width) {
    // Widths below 1 become 1.
    width = std::max(1, width);
    if (look(channel).lineWidth != width) {
        look(channel).lineWidth = width;
        update();
    }
}

int StripChart::channelLineWidth(int channel) const {
    return look(channel).lineWidth;
}

void StripChart::setChannelColour(int channel, const QColor& colour) {
    if (look(channel).colour != colour) {
        look(channel).colour = colour;
        update();
    }
}

QColor StripChart::channelColour(int channel) const {
    return look(channel).colour;
}

void StripChart::setChannelName(int channel, const QString& name) {
    if (look(channel).name != name) {
        look(channel).name = name;
        update();
    }
}

QString StripChart::channelName(int channel) const {
    return look(channel).name;
}

// --- captions ---

StripChart::CaptionSlot& StripChart::slot(int index) {
    return const_cast<CaptionSlot&>(std::as_const(*this).slot(index));
}

const StripChart::CaptionSlot& StripChart::slot(int index) const {
    if (index < 0 || index >= kCaptionSlots) {
        throw std::out_of_range("strip chart caption slot " + std::to_string(index));
    }
    return captions_[static_cast<std::size_t>(index)];
}

void StripChart::setCaption(int index, const QString& text) {
    if (slot(index).text != text) {
        slot(index).text = text;
        update();
    }
}

QString StripChart::caption(int index) const {
    return slot(index).text;
}

void StripChart::clearCaptions() {
    for (int i = 0; i < kCaptionSlots; ++i) {
        // Goes through setCaption, so only slots that held text ask for a repaint.
        setCaption(i, QString());
    }
}

void StripChart::setCaptionColour(int index, const QColor& colour) {
    if (slot(index).colour != colour) {
        slot(index).colour = colour;
        update();
    }
}

QColor StripChart::captionColour(int index) const {
    const CaptionSlot& s = slot(index);
    // The slot's own valid colour comes first, then the channel's for slots below channelCount(),
    // else black. With 3 channels and no colours set, slot 2 takes channel 2's colour and slot 5
    // is black.
    if (s.colour.isValid()) {
        return s.colour;
    }
    return index < channelCount() ? channelColour(index) : QColor(Qt::black);
}

// --- axes and look ---

namespace {

// Returns whether member changed, so setters call update() only on a real change.
template <typename T> bool Assign(T& member, const T& value) {
    if (member == value) {
        return false;
    }
    member = value;
    return true;
}

} // namespace

void StripChart::setTitle(const QString& title) {
    if (Assign(title_, title)) {
        update();
    }
}

void StripChart::setXAxisTitle(const QString& title) {
    if (Assign(xAxisTitle_, title)) {
        update();
    }
}

void StripChart::setYAxisTitle(const QString& title) {
    if (Assign(yAxisTitle_, title)) {
        update();
    }
}

void StripChart::setXTickLabels(const QStringList& labels) {
    if (Assign(xTickLabels_, labels)) {
        update();
    }
}

void StripChart::setScale(double bottom, double top) {
    if (!SameValue(bottom, scaleBottom_) || !SameValue(top, scaleTop_)) {
        scaleBottom_ = bottom;
        scaleTop_ = top;
        update();
    }
}

void StripChart::setLevels(double upper, double lower) {
    if (!SameValue(upper, upperLevel_) || !SameValue(lower, lowerLevel_)) {
        upperLevel_ = upper;
        lowerLevel_ = lower;
        update();
    }
}

void StripChart::setBackgroundColour(const QColor& colour) {
    if (Assign(background_, colour)) {
        update();
    }
}

void StripChart::setTextColour(const QColor& colour) {
    if (Assign(text_, colour)) {
        update();
    }
}

void StripChart::setPlotColour(const QColor& colour) {
    if (Assign(plot_, colour)) {
        update();
    }
}

void StripChart::setGridColour(const QColor& colour) {
    if (Assign(grid_, colour)) {
        update();
    }
}

void StripChart::setOrientation(int orientation) {
    // Any value other than kVertical, such as 5, is stored as kHorizontal.
    if (Assign(orientation_, orientation == kVertical ? kVertical : kHorizontal)) {
        update();
    }
}

void StripChart::setDisplayMode(int mode) {
    // Likewise any mode other than kDisplayWrap becomes kDisplayNormal.
    if (Assign(displayMode_, mode == kDisplayWrap ? kDisplayWrap : kDisplayNormal)) {
        update();
    }
}

QSize StripChart::sizeHint() const {
    return {385, 281};
}

// --- painting and mouse ---

void StripChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintStripChart(painter, *this, size());
}

void StripChart::moveCursorTo(const QPointF& point) {
    // The layout is worked out from the current size, so a resize between paints is taken into
    // account.
    const StripChartLayout layout = LayoutStripChart(*this, size());
    // Snaps to the nearest whole sample and, when there are samples, clamps to 1..pointCount: 7.6
    // with 5 samples rounds to 8 and ends at 5. With no samples the rounded value is kept.
    double sample = std::round(layout.sampleAt(point));
    if (data_.pointCount() > 0) {
        sample = std::clamp(sample, 1.0, static_cast<double>(data_.pointCount()));
    }
    setCursor(sample);
}

void StripChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    mouseHeld_ = true;
    const StripChartLayout layout = LayoutStripChart(*this, size());
    // pressed() gets the unrounded sample and value under the pointer, before the cursor moves;
    // cursorMoved() follows on every press, even if the cursor stays put.
    emit pressed(layout.sampleAt(event->position()), layout.valueAt(event->position()));
    moveCursorTo(event->position());
    emit cursorMoved(cursor());
}

void StripChart::mouseMoveEvent(QMouseEvent* event) {
    // Moves count only between a left press and its release.
    if (!mouseHeld_) {
        return;
    }
    const double before = cursor();
    moveCursorTo(event->position());
    // Emits only when the snap lands on a different sample, so small drags within one sample stay
    // quiet.
    if (!SameValue(before, cursor())) {
        emit cursorMoved(cursor());
    }
}

void StripChart::mouseReleaseEvent(QMouseEvent* event) {
    // A release without a held left press goes to the base class.
    if (event->button() != Qt::LeftButton || !mouseHeld_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    mouseHeld_ = false;
    const StripChartLayout layout = LayoutStripChart(*this, size());
    // released() reports the raw position, like pressed(); the cursor does not move on release.
    emit released(layout.sampleAt(event->position()), layout.valueAt(event->position()));
}

} // namespace kv
