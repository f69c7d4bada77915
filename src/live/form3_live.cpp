// SPDX-License-Identifier: GPL-3.0-or-later
// Live mode: every Timer1 tick while no log plays, the instruments follow the last decoded
// frame.

#include "live/form3.h"
#include "live/gauge_window_status.h"
#include "live/live_panel.h"
#include "ui/adapters/widget_look.h"
#include "ui/widgets/look.h"

namespace kv {

void Form3::LiveUpdate() {
    if (Car2->backgroundColour() != look::kBlue) {
        SetInstrumentColours(look::kBlue);
    }
    // Without a connection the instruments keep their last values.
    if (!state_.LinkConnected) {
        return;
    }
    const LiveValues& live = state_.live;
    Car1->setMaximum(RpmGaugeMaximum(live.StatusE));
    Car7->setMaximum(LoadGaugeMaximum(live.StatusE));
    const InstrumentReadings readings = LiveInstrumentReadings(live);
    // The chart moves on every tick, whether or not a new frame came in.
    AddChartPoints(readings);
    ShowReadings(readings);
    if (IsShown(ECUstatus)) {
        ShowAfrLevel(*readings.afrLevel);
        ShowStatusPanel();
    }
}

void Form3::ShowStatusPanel() {
    const auto status = EcuStatusLines(state_.live);
    for (std::size_t i = 0; i < status.size(); ++i) {
        statusLabels[i]->setCaption(status[i].text);
    }
    const auto errors = ErrorCheckLines(state_.live);
    for (std::size_t i = 0; i < errors.size(); ++i) {
        errorLabels[i]->setCaption(errors[i].text);
    }
}

} // namespace kv
