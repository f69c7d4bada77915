// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Replaying a link recording (made with korvadyne --record-link): the ECU's side of it, sent
// again at its recorded pace, so a problem seen at a car can be looked at on a desk.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::sim {

struct ReplayChunk {
    std::int64_t dueMs = 0; // when to send it, in milliseconds after the console's first byte
    std::string bytes;
};

struct ReplayPlan {
    std::vector<ReplayChunk> chunks; // in the order of the recording
    std::size_t bytes = 0;           // all chunks together
    std::string error;               // "line N: ..." for a recording that cannot be read
};

// The received chunks of a recording and when each is due. The replay starts when the
// console sends its first byte, which stands for the first byte the console sent in the
// recording (its greeting): a chunk is due as long after that as it came after the first sent
// line of its session. Chunks before it are due at once. A later session (the console was
// started again) follows the previous one without a pause.
// Due times never pass the largest 64-bit number, whatever times a recording holds.
ReplayPlan PlanReplay(std::string_view recording);

// PlanReplay of the recording file at `path`. Throws std::runtime_error, saying why, for a
// file that is no regular file (a pipe or device is not read at all), is larger than
// `maxBytes` (no more than that is read), cannot be read, or has a line it cannot read.
ReplayPlan LoadReplayPlan(const std::string& path, std::uintmax_t maxBytes);

} // namespace kv::sim
