// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The audio system's sound output: a player on a thread of its own, so the window thread can
// wait for the end of the sound without handling any event meanwhile, as the program does while
// its sounds play.
//
// The audio system may stall (a back end that never answers). No call here waits for the sound
// thread longer than its limit: a start that is not taken up in time counts as a sound that
// cannot be played, and a thread that does not end in time after a stop is left to finish on
// its own; it keeps what it works on alive and lets go of it when it ends. Each wait returns
// as soon as the thread answers, so a limit costs time only when the thread stalls.

#include "ui/adapters/sound_play.h"
#include "ui/adapters/sound_player.h"

#include <chrono>
#include <functional>
#include <memory>

class QObject;
class QThread;

namespace kv {

// How long start and stop each wait for the sound thread to answer: the start for the thread to
// come up and take the sound, the stop for the thread to let go of the player and end. The
// program's own sounds allow the audio system a second for each.
struct SoundCallLimits {
    std::chrono::milliseconds start = kSoundEndGrace;
    std::chrono::milliseconds stop = kSoundEndGrace;
};

class QtSoundOutput : public SoundOutput {
  public:
    // Makes the player, on the sound thread.
    using PlayerFactory = std::function<std::unique_ptr<SoundPlayer>()>;

    explicit QtSoundOutput(PlayerFactory makePlayer = MakeSoundEffectPlayer,
                           SoundCallLimits limits = SoundCallLimits{});
    ~QtSoundOutput() override;
    QtSoundOutput(const QtSoundOutput&) = delete;
    QtSoundOutput& operator=(const QtSoundOutput&) = delete;

    bool available() const override;
    // False also when the sound thread did not take the sound up within the start limit.
    bool start(const std::string& path) override;
    bool waitForEnd(std::chrono::milliseconds limit) override;
    // Returns within the stop limit; a sound thread still busy then finishes on its own.
    void stop() override;

  private:
    struct Shared; // what the window thread and one sound thread both hold

    PlayerFactory makePlayer_;
    SoundCallLimits limits_;
    std::shared_ptr<Shared> shared_;
    QThread* thread_ = nullptr;
    QObject* host_ = nullptr; // lives on thread_
};

} // namespace kv
