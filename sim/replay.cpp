// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/replay.h"

#include "core/text_file.h"
#include "ui/adapters/recording_serial_port_format.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kv::sim {

namespace {

// The times of one session's lines, and where the first byte the console sent stands.
struct Session {
    std::int64_t offsetMs = 0; // when the session starts in the replay
    std::int64_t firstSentMs = -1;
    std::size_t firstChunk = 0; // index of the session's first chunk in the plan
    std::vector<std::int64_t> receivedMs;
};

// a + b for times that are never negative, held at the largest number instead of wrapping
// round to a negative one.
std::int64_t AddTimes(std::int64_t a, std::int64_t b) {
    return b > std::numeric_limits<std::int64_t>::max() - a
               ? std::numeric_limits<std::int64_t>::max()
               : a + b;
}

void Place(ReplayPlan& plan, const Session& session) {
    // A session whose console never sent anything plays from its first received chunk.
    const std::int64_t zeroMs = session.firstSentMs >= 0     ? session.firstSentMs
                                : session.receivedMs.empty() ? 0
                                                             : session.receivedMs.front();
    std::int64_t previous = session.offsetMs;
    for (std::size_t i = 0; i < session.receivedMs.size(); ++i) {
        const std::int64_t due =
            AddTimes(session.offsetMs, std::max<std::int64_t>(0, session.receivedMs[i] - zeroMs));
        previous = std::max(previous, due); // never earlier than the chunk before it
        plan.chunks[session.firstChunk + i].dueMs = previous;
    }
}

} // namespace

ReplayPlan PlanReplay(std::string_view recording) {
    ReplayPlan plan;
    Session session;
    std::size_t lineNumber = 0;
    while (!recording.empty()) {
        ++lineNumber;
        const std::size_t end = recording.find('\n');
        const std::string_view text = recording.substr(0, end);
        recording.remove_prefix(end == std::string_view::npos ? recording.size() : end + 1);

        LinkRecordingLine line = ParseLinkRecordingLine(text);
        switch (line.kind) {
        case LinkRecordingLine::Kind::Invalid:
            return {{}, 0, "line " + std::to_string(lineNumber) + ": " + line.error};
        case LinkRecordingLine::Kind::SessionStart:
            Place(plan, session);
            session = Session{};
            session.offsetMs = plan.chunks.empty() ? 0 : plan.chunks.back().dueMs;
            session.firstChunk = plan.chunks.size();
            break;
        case LinkRecordingLine::Kind::Chunk:
            if (line.direction == LinkDirection::Sent) {
                if (session.firstSentMs < 0) {
                    session.firstSentMs = line.ms;
                }
            } else if (!line.bytes.empty()) {
                session.receivedMs.push_back(line.ms);
                plan.bytes += line.bytes.size();
                plan.chunks.push_back({0, std::move(line.bytes)});
            }
            break;
        case LinkRecordingLine::Kind::Comment:
        case LinkRecordingLine::Kind::Blank:
            break;
        }
    }
    Place(plan, session);
    return plan;
}

ReplayPlan LoadReplayPlan(const std::string& path, std::uintmax_t maxBytes) {
    ReplayPlan plan;
    try {
        plan = PlanReplay(ReadRegularFileBytes(path, maxBytes));
    } catch (const FileError& e) {
        throw std::runtime_error(std::string("cannot replay: ") + e.what());
    }
    if (!plan.error.empty()) {
        throw std::runtime_error("cannot replay " + path + ", " + plan.error);
    }
    return plan;
}

} // namespace kv::sim
