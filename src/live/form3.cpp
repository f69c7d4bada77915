// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/form3.h"

#include "live/show_reading.h"
#include "shell/window_slot.h"
#include "ui/adapters/widget_look.h"
#include "ui/widgets/look.h"

#include <QCloseEvent>
#include <QPushButton>
#include <string>

namespace kv {

Form3::~Form3() = default;

// The index comes from looking up the name "CarN" in the window gauge table, whose order gauges is
// filled in, so a number reaches its gauge only through that table.
DialGauge* Form3::Car(int number) const {
    const int index = WindowGaugeIndex("Car" + std::to_string(number));
    return gauges[static_cast<std::size_t>(index)];
}

void Form3::Form_Load() {
    OpenSecondaryWindow(*this, mainWindow_);
    activateWindow();
    ResetChart();
    // A fresh player drops any play position left from an earlier opening.
    player_ = LogPlayer{};
    // PLAY, disabled since the window was built, comes on only when the shared log has text, and
    // Timer2 then starts its blink; without a log, Pause and STOP LOG are disabled too.
    if (!log_.text.empty()) {
        PLAY->setEnabled(true);
        PLAY->setFocus();
        timer2_->arm();
        PLAY_label->setCaption("Push PLAY");
    } else {
        PLAY_label->setCaption("NO Data");
        Pause->setEnabled(false);
        STOP_Log->setEnabled(false);
    }
    // Timer1 runs either way, so live values show from the start.
    timer1_->arm();
}

void Form3::closeEvent(QCloseEvent* event) {
    // Both timers stop before the main window comes back, so no tick reaches this window after it
    // closes.
    timer1_->disarm();
    timer2_->disarm();
    CloseSecondaryWindow(mainWindow_);
    event->accept();
}

void Form3::Timer1_Timer() {
    if (player_.Playing()) {
        PlayStep();
        ShowPlayState();
    } else {
        LiveUpdate();
    }
}

void Form3::Timer2_Timer() {
    // While a log waits to be played the PLAY button blinks red.
    playRed_ = !playRed_;
    // Each tick starts from the saved normal palette, so one tick paints the button red and the
    // next restores it.
    QPalette palette = playPalette_;
    if (playRed_) {
        palette.setColor(QPalette::Button, look::kRed);
    }
    PLAY->setPalette(palette);
}

void Form3::Pause_Chart_Click() {
    Strip1->setPaused(!Strip1->paused());
}

void Form3::Command2_Click() {
    // isHidden() is true while the panel is hidden, so each click flips its visibility.
    ECUstatus->setVisible(ECUstatus->isHidden());
}

void Form3::Command1_Click() {
    close();
}

// --- what both modes show ---

void Form3::SetInstrumentColours(const QColor& colour) {
    for (DialGauge* gauge : gauges) {
        gauge->setBackgroundColour(colour);
    }
    AFR_DISplay->setBackgroundColour(colour);
    Strip1->setBackgroundColour(colour);
    SetForeColour(Status_Label, colour);
}

void Form3::ShowReadings(const InstrumentReadings& readings) {
    for (std::size_t i = 0; i < readings.gauges.size(); ++i) {
        // Readings are optional: a missing gauge value, status or AFR text leaves that instrument
        // as it is.
        if (readings.gauges[i]) {
            ShowReading(*gauges[i], *readings.gauges[i]);
        }
    }
    if (readings.status) {
        Status_Label->setCaption(*readings.status);
    }
    if (readings.afr) {
        const QString afr = Latin1(*readings.afr);
        if (AFR_DISplay->text() != afr) {
            AFR_DISplay->setText(afr);
        }
    }
}

void Form3::AddChartPoints(const InstrumentReadings& readings) {
    // A channel whose field a damaged record lacks repeats its last point, so the channels
    // stay side by side in time.
    std::array<double, kWindowChannelCount> sample{};
    for (std::size_t c = 0; c < sample.size(); ++c) {
        const auto& held = Strip1->data().channelValues(static_cast<int>(c));
        // Example: a record without a throttle value repeats that channel's last point, or 0.0
        // when the chart holds none yet.
        sample[c] = readings.chart[c].value_or(held.empty() ? 0.0 : held.back());
    }
    Strip1->addSample(sample);
}

void Form3::ShowAfrLevel(int level) {
    if (LEDafr->level() != level) {
        LEDafr->setLevel(level);
    }
}

} // namespace kv
