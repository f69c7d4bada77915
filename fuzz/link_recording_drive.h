// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A link recording (korvadyne --record-link), through the line reader of its format and the
// simulator's replay plan (korvadyne-ecu-sim --replay). The link recording fuzz target and the
// replay test of its inputs drive it the same way.

#include "broken_rule.h"
#include "sim/replay.h"
#include "ui/adapters/recording_serial_port_format.h"

#include <string>
#include <string_view>

namespace kv::fuzz {

// A chunk line the format writes reads back as the same chunk.
inline void CheckChunkRoundTrip(BrokenRule& rule, std::int64_t ms, LinkDirection direction,
                                std::string_view bytes) {
    const std::string written = FormatLinkChunkLine(ms, direction, bytes);
    if (!rule.Check(written.find('\n') == written.size() - 1,
                    "a chunk line is one line, whatever its bytes")) {
        return;
    }
    const LinkRecordingLine read =
        ParseLinkRecordingLine(std::string_view(written).substr(0, written.size() - 1));
    rule.Check(read.kind == LinkRecordingLine::Kind::Chunk && read.ms == ms &&
                   read.direction == direction && read.bytes == bytes,
               "a written chunk line reads back as the same chunk");
}

inline std::string DriveLinkRecording(std::string_view bytes) {
    BrokenRule rule;
    // The lines as the replay reads them: up to each LF.
    std::size_t receivedChunks = 0;
    std::size_t receivedBytes = 0;
    std::size_t firstInvalid = 0; // line number, 0 when every line is good
    std::size_t lineNumber = 0;
    for (std::string_view rest = bytes; !rest.empty();) {
        ++lineNumber;
        const std::size_t end = rest.find('\n');
        const LinkRecordingLine line = ParseLinkRecordingLine(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.kind == LinkRecordingLine::Kind::Invalid) {
            rule.Check(!line.error.empty(), "an invalid line says what is wrong with it");
            firstInvalid = firstInvalid == 0 ? lineNumber : firstInvalid;
        } else if (line.kind == LinkRecordingLine::Kind::Chunk) {
            CheckChunkRoundTrip(rule, line.ms, line.direction, line.bytes);
            if (line.direction == LinkDirection::Received && !line.bytes.empty()) {
                ++receivedChunks;
                receivedBytes += line.bytes.size();
            }
        }
    }
    // Any bytes at all can be recorded.
    CheckChunkRoundTrip(rule, 0, LinkDirection::Received, bytes);

    const sim::ReplayPlan plan = sim::PlanReplay(bytes);
    if (firstInvalid != 0) {
        rule.Check(plan.error.starts_with("line " + std::to_string(firstInvalid) + ": ") &&
                       plan.chunks.empty(),
                   "a recording with an invalid line is refused, naming the first");
        return rule.Text();
    }
    rule.Check(plan.error.empty(), "a recording of good lines is played");
    rule.Check(plan.chunks.size() == receivedChunks && plan.bytes == receivedBytes,
               "the replay sends every received chunk and nothing else");
    std::int64_t previous = 0;
    std::size_t sum = 0;
    for (const sim::ReplayChunk& chunk : plan.chunks) {
        rule.Check(chunk.dueMs >= previous, "chunks are due in the order of the recording");
        previous = chunk.dueMs;
        sum += chunk.bytes.size();
    }
    rule.Check(sum == plan.bytes, "the plan counts the bytes of its chunks");
    return rule.Text();
}

} // namespace kv::fuzz
