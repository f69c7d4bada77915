// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's sounds: the beep, and a WAV file played to its end before the program goes on.

#include <string>

namespace kv {

class Sound {
  public:
    virtual ~Sound() = default;
    virtual void beep() = 0;
    // Plays the WAV file at `path` to its end before returning; the program handles no event
    // meanwhile. A file that cannot be played (missing, broken, no audio device) returns at
    // once and silent, and the wait never lasts longer than the sound's own length plus one
    // second, whatever the audio system does; an audio system that stalls adds at most a
    // second to the start and a second to the stop.
    virtual void playToEnd(const std::string& path) = 0;
};

class QtSound : public Sound {
  public:
    void beep() override;
    void playToEnd(const std::string& path) override;
};

} // namespace kv
