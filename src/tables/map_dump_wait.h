// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one wait for a map dump that every map request (table load, map text, 3D chart, map
// graph) goes through. It runs a local event loop, so frames, timers and input keep being
// handled while it waits, and ends when the receiver has filed a dump (MapDumpReady), when the
// link closes, or when the time limit passes without a dump. Only one request waits at a time:
// a request started inside a wait would take the dump and clear MapDumpReady, leaving the
// first one waiting for a dump that never comes, so it is refused instead.
//
// A wait starts by clearing MapDumpReady: the requester has just sent its request, and the
// receiver runs only inside the wait, so a flag already set belongs to an earlier dump (one
// that came after its requester gave up, or the answer to a refused request). Ending the wait
// on it would hand the requester an empty text, and its own answer would then be left over
// for the next request in the same way, for good.

#include "link/console_state.h"
#include "ui/adapters/sound.h"
#include "ui/adapters/tick_timer.h"

#include <memory>
#include <optional>

namespace kv {

// How a wait for a map dump ended.
enum class MapDumpWaitResult {
    Ready,      // MapDumpReady was set: MapDumpText holds the dump
    LinkClosed, // the link closed meanwhile (disconnect, watchdog, port lost)
    TimedOut,   // no dump within the time limit (the wait beeped)
    Refused,    // another request was already waiting (the wait beeped)
};

class MapDumpWait {
  public:
    // A dump of 1280 characters takes under a second at the link's speed.
    static constexpr int kTimeLimitMs = 10000;

    // The timer factory makes the time-limit timer; it must outlive this object.
    MapDumpWait(ConsoleState& state, Sound& sound, TimerFactory& timers);
    ~MapDumpWait();
    MapDumpWait(const MapDumpWait&) = delete;
    MapDumpWait& operator=(const MapDumpWait&) = delete;

    // Processes window events until the wait ends. TimedOut and Refused beep.
    MapDumpWaitResult Wait();
    bool Waiting() const { return waiting_; }

  private:
    std::optional<MapDumpWaitResult> Outcome() const;

    ConsoleState& state_;
    Sound& sound_;
    std::unique_ptr<TickTimer> limit_;
    bool waiting_ = false;
    bool timedOut_ = false;
};

} // namespace kv
