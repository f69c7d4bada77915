// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/gauge_panel.h"

#include "live/live_panel.h"
#include "ui/adapters/widget_look.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/look.h"

#include <QLabel>

namespace kv {

// Builds the main window's gauge frame: four dial gauges in a two-by-two grid, plus a titled
// vertical TPS bar. Each gauge takes its scale, ticks and zone marks from a GaugeScale. Its needle
// starts at the scale minimum on the blue background, so it reads empty until the live display
// writes a value.
DialGauge* MakeDialGauge(QWidget* parent, const GaugeScale& scale, Twips where,
                         const QStringList& texts) {
    auto* gauge = new DialGauge(parent);
    Place(gauge, QString::fromLatin1(scale.name), where);
    gauge->setRange(scale.minimum, scale.maximum);
    gauge->setMajorTick(scale.majorTick);
    gauge->setMinorTicks(scale.minorTicks);
    gauge->setZoneMarks(scale.zoneMark1, scale.zoneMark2);
    gauge->setFixedTexts(texts);
    gauge->setValue(scale.minimum);
    gauge->setBackgroundColour(look::kBlue);
    return gauge;
}

DialGauge* MakeDialGauge(QWidget* parent, const QString& name, int left, int top, int width,
                         int height, const QStringList& texts) {
    // The scale is looked up by object name with MainGaugeScale, the live panel's table, so Car2
    // .. Car8 here do not use the data gauges window's scales.
    return MakeDialGauge(parent, MainGaugeScale(name.toStdString()), {left, top, width, height},
                         texts);
}

GaugePanel::GaugePanel(QWidget* parent) : DesignFrame(parent) {
    // The frame places itself as Frame1 inside its parent.
    Place(this, QStringLiteral("Frame1"), {3480, 120, 5895, 4335});
    setFont(look::TextFont());
    SetBackColour(this, look::kSilver);

    // The columns start at left 120 and 2640 and the rows at top 120 and 2220. With a width of
    // 2415, the first column ends at 2535, leaving a 105-twip gap; with a height of 2055, the
    // first row ends at 2175, leaving 45.
    constexpr int kWidth = 2415;
    constexpr int kHeight = 2055;
    Car2 = MakeDialGauge(this, QStringLiteral("Car2"), 120, 120, kWidth, kHeight,
                         {QStringLiteral("Air Temp")});
    Car4 = MakeDialGauge(this, QStringLiteral("Car4"), 2640, 120, kWidth, kHeight,
                         {QStringLiteral("Volts")});
    Car6 = MakeDialGauge(this, QStringLiteral("Car6"), 120, 2220, kWidth, kHeight,
                         {QStringLiteral("Timing")});
    Car8 = MakeDialGauge(this, QStringLiteral("Car8"), 2640, 2220, kWidth, kHeight,
                         {QStringLiteral("Output"), QStringLiteral("m Sec")});

    TpsTitle = MakeLabel(this, QStringLiteral("Label_TPS"), QStringLiteral("TPS Load"),
                         {5115, 120, 720, 375},
                         {look::TextFont(10, true), {}, look::kBlack, Qt::AlignCenter});
    TpsTitle->setWordWrap(true);
    LED_TPS = new LedBar(this);
    // The bar sits under the title. It ends at 5235 + 480 = 5715, inside the frame's 5895-twip
    // width.
    Place(LED_TPS, QStringLiteral("LED_TPS"), {5235, 540, 480, 3675});
    LED_TPS->setOrientation(Qt::Vertical);
    // There are 21 segments and all start dark. LiveDisplay::ShowFrameGauges later sets the level
    // from TpsBarLevel, or to 0 in TPS calibration.
    LED_TPS->setSegmentCount(21);
    LED_TPS->setLevel(0);
}

} // namespace kv
