// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/line_faults.h"

#include "sim/frame_builder.h"

namespace kv::sim {

namespace {

int Draw(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

} // namespace

LineFaults::LineFaults(const LineFaultSettings& settings)
    : settings_(settings), random_(settings.seed) {}

std::string LineFaults::Pass(const std::string& frame, double now) {
    if (firstFrameTime_ < 0) {
        firstFrameTime_ = now;
    }
    if (settings_.silenceAfter >= 0 && now - firstFrameTime_ >= settings_.silenceAfter) {
        silent_ = true;
    }
    if (silent_) {
        return {};
    }
    if (settings_.noise && Draw(random_, 0, 3) == 0) {
        return Noise(frame) + frame;
    }
    return frame;
}

std::string LineFaults::Noise(const std::string& frame) {
    std::string noise;
    switch (Draw(random_, 0, 2)) {
    case 0: // random bytes, control characters among them only by chance
        for (int n = Draw(random_, 1, 24); n > 0; --n) {
            noise += static_cast<char>(Draw(random_, 0, 255));
        }
        break;
    case 1: // one stray control character of the stream
        noise += static_cast<char>(Draw(random_, kSoh, kEot));
        break;
    default: // a frame cut off before its end; the next SOH throws it away
        noise = frame.substr(
            0, static_cast<std::size_t>(Draw(random_, 2, static_cast<int>(kFrameBodyLength))));
        break;
    }
    return noise;
}

} // namespace kv::sim
