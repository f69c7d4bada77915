#pragma once
// The gauge frame of the centre area: four small dial gauges and the TPS bar. The live display
// update drives them; this frame only builds them with their design-time scales.

#include "app/design_frame.h"
#include "ui/components/dial_gauge.h"
#include "ui/components/led_bar.h"

#include <QLabel>
#include <QStringList>

namespace kv {

// A dial gauge's design-time scale and face texts.
struct GaugeDesign {
    double minimum;
    double maximum;
    double majorTick;
    int minorTicks;
    double zoneMark1;
    double zoneMark2;
    QStringList texts;
};

// Builds a dial gauge with its design: scale, zones, texts, blue background.
DialGauge* MakeDialGauge(QWidget* parent, const QString& name, int left, int top, int width,
                         int height, const GaugeDesign& design);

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
