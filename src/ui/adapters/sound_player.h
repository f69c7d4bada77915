// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What plays a sound on the sound output's own thread: Qt Multimedia's sound effect in the
// program, a fake in the tests. The player is made on that thread, every call comes on it, and
// it is destroyed there.

#include <functional>
#include <memory>
#include <string>

namespace kv {

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // Starts the sound file at `path`; `ended` is called on the sound thread when the sound
    // has ended or cannot be played after all (it may be called more than once).
    virtual void play(const std::string& path, std::function<void()> ended) = 0;
    // Stops the sound if it still plays.
    virtual void stop() = 0;
};

// The player on Qt Multimedia's QSoundEffect.
std::unique_ptr<SoundPlayer> MakeSoundEffectPlayer();

} // namespace kv
