// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Faults of the line put between the ECU and the laptop on request, to try the console's error
// handling: noise between good frames, and an ECU that falls silent after a while.

#include <random>
#include <string>

namespace kv::sim {

struct LineFaultSettings {
    bool noise = false;
    double silenceAfter = -1; // seconds after the first frame; negative: never
    unsigned seed = 1;
};

class LineFaults {
  public:
    explicit LineFaults(const LineFaultSettings& settings);

    // The characters that go on the wire for one good frame at time `now` (seconds): the frame,
    // with noise in front of it now and then; nothing once the ECU has fallen silent.
    std::string Pass(const std::string& frame, double now);

    bool Silent() const { return silent_; }

  private:
    std::string Noise(const std::string& frame);

    LineFaultSettings settings_;
    std::mt19937 random_;
    double firstFrameTime_ = -1;
    bool silent_ = false;
};

} // namespace kv::sim
