// SPDX-License-Identifier: GPL-3.0-or-later
// Play mode: PLAY plays the shared log text one record per Timer1 tick on the instruments, in
// the play colours, until the end of the text, PAUS&E or &STOP LOG.

#include "live/form3.h"
#include "ui/widgets/look.h"

#include <QPushButton>
#include <string>

namespace kv {

namespace {

constexpr const char* kPauseCaption = "PAUS&E";
constexpr const char* kResumeCaption = "&RESUME";

} // namespace

void Form3::PLAY_Click() {
    // A disabled button cannot be pressed (while paused, or with no log to play).
    if (!PLAY->isEnabled()) {
        return;
    }
    timer2_->disarm();
    playRed_ = false;
    PLAY->setPalette(playPalette_);
    player_.Play();
    ResetChart();
    Strip1->setPaused(false);
    SetInstrumentColours(look::kLightBlue);
    Pause_Chart->setEnabled(false);
}

void Form3::Pause_Click() {
    if (!Pause->isEnabled() || !player_.PauseOrResume()) {
        return;
    }
    if (player_.Mode() == PlayerMode::Paused) {
        timer1_->disarm();
        Pause->setText(QString::fromLatin1(kResumeCaption));
        PLAY_label->setCaption("PAUSED");
        PLAY->setEnabled(false);
    } else {
        timer1_->arm();
        Pause->setText(QString::fromLatin1(kPauseCaption));
        PLAY_label->setCaption("");
        PLAY->setEnabled(true);
    }
}

void Form3::STOP_Log_Click() {
    if (!STOP_Log->isEnabled()) {
        return;
    }
    player_.Stop();
    PLAY_label->setCaption("Stopped");
    Note->setCaption("");
    timer1_->arm();
    ResetChart();
    Pause_Chart->setEnabled(true);
    Pause->setText(QString::fromLatin1(kPauseCaption));
    PLAY->setEnabled(true);
}

void Form3::PlayStep() {
    if (const auto line = player_.PlayStep(log_.text)) {
        const InstrumentReadings readings = PlayedInstrumentReadings(*line);
        AddChartPoints(readings);
        ShowReadings(readings);
        if (readings.afrLevel) {
            ShowAfrLevel(*readings.afrLevel);
        }
    }
    Note->setCaption(std::to_string(player_.PlayedCount()));
}

void Form3::ShowPlayState() {
    PLAY_label->setCaption(PLAY_label->text().isEmpty() ? "PLAYING" : "");
    if (player_.FinishAtEnd()) {
        PLAY_label->setCaption("Finished");
        ResetChart();
        Pause_Chart->setEnabled(true);
    }
}

void Form3::ResetChart() {
    Strip1->clear();
}

} // namespace kv
