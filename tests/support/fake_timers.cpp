// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_timers.h"

#include <algorithm>

namespace kv {

FakeTickTimer::FakeTickTimer(FakeTimerFactory& factory, int intervalMs)
    : factory_(factory), interval_(intervalMs) {
    // The factory can only tick timers that are listed here. The destructor unlists this timer.
    factory_.timers_.push_back(this);
}

FakeTickTimer::~FakeTickTimer() {
    auto& timers = factory_.timers_;
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void FakeTickTimer::arm() {
    // Arming a timer that is already armed keeps its due time, so repeated calls do not push the
    // tick later. For example, a 100 ms timer armed at 250 falls due at 350.
    if (!armed_) {
        armed_ = true;
        dueAt_ = factory_.now_ + interval_;
    }
}

void FakeTickTimer::fire() {
    // The next due time steps from the last one, not from now, so ticks do not drift.
    dueAt_ += interval_;
    ++ticks_;
    tick();
}

std::unique_ptr<TickTimer> FakeTimerFactory::create(int intervalMs) {
    return std::make_unique<FakeTickTimer>(*this, intervalMs);
}

FakeTickTimer* FakeTimerFactory::nextDue(std::int64_t until) const {
    FakeTickTimer* next = nullptr;
    for (FakeTickTimer* timer : timers_) {
        // A strict < keeps the earlier-made timer on ties, so timers due at the same moment fire
        // in creation order.
        if (timer->armed_ && timer->dueAt_ <= until && (!next || timer->dueAt_ < next->dueAt_)) {
            next = timer;
        }
    }
    return next;
}

void FakeTimerFactory::advance(int ms) {
    const std::int64_t until = now_ + ms;
    // Each pass scans again, so a timer armed by a tick handler can still fire in this advance. A
    // 100 ms timer advanced 350 ms from 0 ticks at 100, 200 and 300.
    while (FakeTickTimer* timer = nextDue(until)) {
        now_ = timer->dueAt_;
        timer->fire();
    }
    now_ = until;
}

} // namespace kv
