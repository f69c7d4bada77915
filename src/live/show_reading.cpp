// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/show_reading.h"

#include "live/gauge_readings.h"
#include "ui/adapters/widget_look.h"
#include "ui/components/dial_gauge.h"

namespace kv {

// Value and caption are set by separate calls, with the caption converted through Latin1, so each
// can change on its own.
void ShowReading(DialGauge& gauge, const GaugeReading& reading) {
    gauge.setValue(reading.value);
    gauge.setCaption(Latin1(reading.caption));
}

} // namespace kv
