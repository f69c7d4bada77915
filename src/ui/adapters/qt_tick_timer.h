// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TickTimer on QTimer.

#include "ui/adapters/tick_timer.h"

#include <QTimer>

namespace kv {

// Each TickTimer call goes to the one QTimer below. The timeout connection made in the constructor
// turns every firing into tick().
class QtTickTimer : public TickTimer {
  public:
    explicit QtTickTimer(int intervalMs);

    void arm() override;
    void disarm() override { timer_.stop(); }
    bool isArmed() const override { return timer_.isActive(); }
    int intervalMs() const override { return timer_.interval(); }
    // Milliseconds until the next tick; -1 while disarmed.
    int remainingMs() const { return timer_.remainingTime(); }

  private:
    // The timer is held by value, so destroying the QtTickTimer stops it and ends its connection.
    QTimer timer_;
};

class QtTimerFactory : public TimerFactory {
  public:
    // Each call builds a fresh timer that the caller owns.
    std::unique_ptr<TickTimer> create(int intervalMs) override {
        return std::make_unique<QtTickTimer>(intervalMs);
    }
};

} // namespace kv
