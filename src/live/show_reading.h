// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A gauge reading onto a dial: the main window's gauges and the gauges window show them alike.

namespace kv {

class DialGauge;
struct GaugeReading;

// The dial repaints only for a new value or a new caption, each on its own (the caption may
// change while the number stays, as "2.38mS" becomes "2.38sT"), and then only the needle's or
// the caption's old and new places.
void ShowReading(DialGauge& gauge, const GaugeReading& reading);

} // namespace kv
