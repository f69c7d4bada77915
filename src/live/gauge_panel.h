// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The gauge frame of the centre area: four small dial gauges and the TPS bar. The live display
// update drives them; this frame only builds them with their design-time scales.

#include "live/live_panel.h"
#include "ui/components/dial_gauge.h"
#include "ui/components/led_bar.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/design_frame.h"

#include <QLabel>
#include <QStringList>

namespace kv {

// Builds the dial gauge `name` (one of Car2 .. Car8) with its design-time scale and zones from
// the live panel's gauge table, its face texts and the blue background.
DialGauge* MakeDialGauge(QWidget* parent, const QString& name, int left, int top, int width,
                         int height, const QStringList& texts);

// Builds a dial gauge named scale.name with that design-time scale and zones, its face texts and
// the blue background, at `where` inside `parent`.
DialGauge* MakeDialGauge(QWidget* parent, const GaugeScale& scale, Twips where,
                         const QStringList& texts);

class GaugePanel : public DesignFrame {
    Q_OBJECT

  public:
    explicit GaugePanel(QWidget* parent);

    DialGauge* Car2 = nullptr; // air temperature
    DialGauge* Car4 = nullptr; // battery
    DialGauge* Car6 = nullptr; // timing
    DialGauge* Car8 = nullptr; // injector output
    LedBar* LED_TPS = nullptr;
    QLabel* TpsTitle = nullptr;
};

} // namespace kv
