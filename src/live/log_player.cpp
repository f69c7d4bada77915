// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/log_player.h"

#include "formats/log_scan.h"

namespace kv {

// Position and count go back to 0 in any mode, so PLAY while paused or playing begins again at the
// first record.
void LogPlayer::Play() {
    mode_ = PlayerMode::Playing;
    position_ = 0;
    playedCount_ = 0;
}

bool LogPlayer::PauseOrResume() {
    switch (mode_) {
    case PlayerMode::Playing:
        mode_ = PlayerMode::Paused;
        return true;
    case PlayerMode::Paused:
        mode_ = PlayerMode::Playing;
        return true;
    case PlayerMode::Live:
        break;
    }
    return false;
}

void LogPlayer::Stop() {
    mode_ = PlayerMode::Live;
    position_ = 0;
    playedCount_ = 0;
}

// Searching from position 0 starts at the top of the text. A returned position of 0 means no
// further record, so nothing is counted and play can end.
std::optional<std::string> LogPlayer::PlayStep(std::string_view logText) {
    LogRecordMatch next = NextLogRecord(logText, position_);
    position_ = next.position;
    if (position_ == 0) {
        return std::nullopt;
    }
    ++playedCount_;
    return std::move(next.line);
}

// Only a zero position while playing or paused ends play. The position is already 0 and stays so.
bool LogPlayer::FinishAtEnd() {
    if (!Playing() || position_ != 0) {
        return false;
    }
    mode_ = PlayerMode::Live;
    playedCount_ = 0;
    return true;
}

} // namespace kv
