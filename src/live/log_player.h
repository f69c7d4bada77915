// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state of the gauges window's log player: live (the instruments follow the ECU), playing
// (one record of the log text per tick) and paused. The window runs its tick timer in live and
// playing and stops it while paused.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

enum class PlayerMode { Live, Playing, Paused };

class LogPlayer {
  public:
    PlayerMode Mode() const { return mode_; }
    // Playing or paused: the ticks belong to the log, not to the ECU.
    bool Playing() const { return mode_ != PlayerMode::Live; }
    // 1-based position of the "#" of the record played last; 0 before the first and after the
    // last.
    std::size_t PlayPosition() const { return position_; }
    // Records played since PLAY.
    int PlayedCount() const { return playedCount_; }

    // PLAY: from any mode, playing from the first record.
    void Play();
    // PAUS&E and &RESUME: playing becomes paused and paused playing. In live mode nothing
    // happens and the result is false.
    bool PauseOrResume();
    // &STOP LOG: back to live.
    void Stop();

    // One tick of play: the next record after the one played last, if there is one. PlayedCount
    // counts it; the position becomes 0 at the end of the text.
    std::optional<std::string> PlayStep(std::string_view logText);
    // After a step that found no record: back to live with the count at 0. True when it ended.
    bool FinishAtEnd();

  private:
    PlayerMode mode_ = PlayerMode::Live;
    std::size_t position_ = 0;
    int playedCount_ = 0;
};

} // namespace kv
