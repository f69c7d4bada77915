/*
 * Builds the centre area's gauge frame. MakeDialGauge creates one dial gauge, places it, sets its
 * scale, tick marks, zone marks and face texts from a GaugeDesign, then parks the needle at the
 * minimum on a blue face. The GaugePanel constructor places the frame, lays out four gauges in a
 * two-by-two grid, and adds a 21-segment vertical TPS bar with its title to their right.
 */
#include "app/gauge_panel.h"

#include "app/controls.h"
#include "app/look.h"
#include "ui/adapters/widget_look.h"

#include <QLabel>

namespace kv {

DialGauge* MakeDialGauge(QWidget* parent, const QString& name, int left, int top, int width,
                         int height, const GaugeDesign& design) {
    auto* gauge = new DialGauge(parent);
    Place(gauge, name, {left, top, width, height});
    gauge->setRange(design.minimum, design.maximum);
    gauge->setMajorTick(design.majorTick);
    gauge->setMinorTicks(design.minorTicks);
    gauge->setZoneMarks(design.zoneMark1, design.zoneMark2);
    gauge->setFixedTexts(design.texts);
    // The needle starts at the low end of its own range, for example 8 on the Volts gauge, whose
    // scale runs from 8 to 16.
    gauge->setValue(design.minimum);
    gauge->setBackgroundColour(look::kBlue);
    return gauge;
}

GaugePanel::GaugePanel(QWidget* parent) : DesignFrame(parent) {
    Place(this, QStringLiteral("Frame1"), {3480, 120, 5895, 4335});
    setFont(look::TextFont());
    SetBackColour(this, look::kSilver);

    constexpr int kWidth = 2415;
    constexpr int kHeight = 2055;
    // Fields in order are minimum, maximum, major tick, minor ticks, two zone marks and texts. For
    // example, Air Temp runs 0 to 130 with a major tick every 20 and zone marks at 80 and 100.
    Car2 = MakeDialGauge(this, QStringLiteral("Car2"), 120, 120, kWidth, kHeight,
                         {0, 130, 20, 4, 80, 100, {QStringLiteral("Air Temp")}});
    Car4 = MakeDialGauge(this, QStringLiteral("Car4"), 2640, 120, kWidth, kHeight,
                         {8, 16, 2, 5, 12, 11, {QStringLiteral("Volts")}});
    Car6 = MakeDialGauge(this, QStringLiteral("Car6"), 120, 2220, kWidth, kHeight,
                         {0, 45, 5, 4, 35, 40, {QStringLiteral("Timing")}});
    Car8 =
        MakeDialGauge(this, QStringLiteral("Car8"), 2640, 2220, kWidth, kHeight,
                      {0, 12, 1, 0, 10, 11, {QStringLiteral("Output"), QStringLiteral("m Sec")}});

    TpsTitle = MakeLabel(this, QStringLiteral("Label_TPS"), QStringLiteral("TPS Load"),
                         {5115, 120, 720, 375},
                         {look::TextFont(10, true), {}, look::kBlack, Qt::AlignCenter});
    TpsTitle->setWordWrap(true);
    LED_TPS = new LedBar(this);
    Place(LED_TPS, QStringLiteral("LED_TPS"), {5235, 540, 480, 3675});
    LED_TPS->setOrientation(Qt::Vertical);
    LED_TPS->setSegmentCount(21);
    LED_TPS->setLevel(0);
}

} // namespace kv
