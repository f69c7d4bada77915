// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound for tests: beeps are counted and the files asked to play are recorded, nothing is heard.

#include "ui/adapters/sound.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kv {

class FakeSound : public Sound {
  public:
    void beep() override { ++beeps_; }
    void playToEnd(const std::string& path) override {
        played_.push_back(path);
        if (onPlay_) {
            onPlay_(path);
        }
    }

    int beeps() const { return beeps_; }
    // The files asked to play, in order.
    const std::vector<std::string>& played() const { return played_; }
    // Runs while a file "plays", to look at the program in the middle of the sound.
    void setOnPlay(std::function<void(const std::string&)> onPlay) { onPlay_ = std::move(onPlay); }
    void clear() {
        beeps_ = 0;
        played_.clear();
    }

  private:
    int beeps_ = 0;
    std::vector<std::string> played_;
    std::function<void(const std::string&)> onPlay_;
};

} // namespace kv
