#pragma once
// The console's sounds: the beep, and a WAV file played to its end before the program goes on.

#include <functional>
#include <string>
#include <utility>
#include <vector>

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
