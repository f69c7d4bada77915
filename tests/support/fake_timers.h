// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Timers on a virtual clock for tests: nothing ticks until the test advances the time, and then
// every armed timer ticks at the moments a real one would, in time order.
// The factory must outlive the timers it made.

#include "ui/adapters/tick_timer.h"

#include <cstdint>
#include <vector>

namespace kv {

class FakeTimerFactory;

class FakeTickTimer : public TickTimer {
  public:
    FakeTickTimer(FakeTimerFactory& factory, int intervalMs);
    ~FakeTickTimer() override;

    void arm() override;
    void disarm() override { armed_ = false; }
    bool isArmed() const override { return armed_; }
    int intervalMs() const override { return interval_; }

    std::int64_t dueAt() const { return dueAt_; }
    int ticks() const { return ticks_; }

  private:
    friend class FakeTimerFactory;
    void fire();

    FakeTimerFactory& factory_;
    int interval_;
    bool armed_ = false;
    std::int64_t dueAt_ = 0;
    int ticks_ = 0;
};

class FakeTimerFactory : public TimerFactory {
  public:
    std::unique_ptr<TickTimer> create(int intervalMs) override;

    // Moves the virtual clock forward, ticking every timer that falls due on the way.
    void advance(int ms);
    std::int64_t now() const { return now_; }

  private:
    friend class FakeTickTimer;
    FakeTickTimer* nextDue(std::int64_t until) const;

    std::vector<FakeTickTimer*> timers_;
    std::int64_t now_ = 0;
};

} // namespace kv
