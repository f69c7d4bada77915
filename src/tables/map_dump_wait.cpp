// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/map_dump_wait.h"

#include "core/scoped_flag.h"

#include <QEventLoop>

namespace kv {

MapDumpWait::MapDumpWait(ConsoleState& state, Sound& sound, TimerFactory& timers)
    : state_(state), sound_(sound), limit_(timers.create(kTimeLimitMs)) {
    limit_->setHandler([this] { timedOut_ = true; });
}

MapDumpWait::~MapDumpWait() = default;

std::optional<MapDumpWaitResult> MapDumpWait::Outcome() const {
    if (state_.receiver.MapDumpReady) {
        return MapDumpWaitResult::Ready;
    }
    if (!state_.LinkConnected) {
        return MapDumpWaitResult::LinkClosed;
    }
    if (timedOut_) {
        return MapDumpWaitResult::TimedOut;
    }
    return std::nullopt;
}

MapDumpWaitResult MapDumpWait::Wait() {
    if (waiting_) {
        sound_.beep();
        return MapDumpWaitResult::Refused;
    }
    const ScopedFlag waiting(waiting_);
    state_.receiver.MapDumpReady = false; // left from an earlier dump: not the answer
    timedOut_ = false;
    limit_->disarm();
    limit_->arm();

    // Everything that can end the wait (a received character, a timer tick, a click) arrives
    // as an event, so the outcome is looked at again after each pass of the loop.
    QEventLoop loop;
    std::optional<MapDumpWaitResult> outcome = Outcome();
    while (!outcome) {
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        outcome = Outcome();
    }
    limit_->disarm();
    if (*outcome == MapDumpWaitResult::TimedOut) {
        sound_.beep();
    }
    return *outcome;
}

} // namespace kv
