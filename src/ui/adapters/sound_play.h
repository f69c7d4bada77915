// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Playing a sound file to its end, with the guards that keep the program from hanging on a
// machine whose audio system never answers: a file that cannot be played returns at once and
// silent, and the wait never lasts longer than the sound's own length plus one second.

#include <chrono>
#include <string>

namespace kv {

// Where a sound goes out: the audio system, or a fake in the tests.
class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    // There is an audio device to play on.
    virtual bool available() const = 0;
    // Starts playing the file; false when it cannot be played.
    virtual bool start(const std::string& path) = 0;
    // Waits until the sound has ended or `limit` has passed; true when it ended.
    virtual bool waitForEnd(std::chrono::milliseconds limit) = 0;
    // Stops the sound (if it still plays) and lets go of the audio system.
    virtual void stop() = 0;
};

enum class PlayOutcome {
    NotPlayable, // missing, unreadable or no WAV the player knows
    NoDevice,    // no audio device on the machine
    Ended,       // played to its end
    CutOff       // the player did not report the end in time; the sound was stopped
};

// How long past the sound's own length the wait for its end may last.
inline constexpr std::chrono::milliseconds kSoundEndGrace{1000};

PlayOutcome PlayToEnd(SoundOutput& output, const std::string& path);

} // namespace kv
