// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The link recording: a text file of everything that went over the serial link, written by
// the console (korvadyne --record-link FILE) and played back by the simulator
// (korvadyne-ecu-sim --replay FILE).
//
// One line per chunk, ending in LF:
//
//   <ms> <direction> <bytes>
//
//   ms         milliseconds since the recording started, decimal
//   direction  "rx" for bytes the console received from the ECU, "tx" for bytes it sent
//   bytes      the bytes, escaped: "!" to "~" and the blank stand for themselves, except "\"
//              which is written "\\"; every other byte (and a blank at the end of the line,
//              which editors like to strip) is written "\xHH" with two upper-case hex digits
//
// Lines starting with "#" are comments. Every run of the console appends a new session that
// starts with a comment line beginning "# korvadyne link recording"; its times count from 0
// again. Example:
//
//   # korvadyne link recording, started 2026-12-13 02:50:00 UTC
//   # 1520 port 1 opened
//   1521 tx *
//   1540 rx \x0130A5VIEW  Fuel   ...
//
// Received bytes that arrive within the same millisecond share a line, so a line is about
// what the serial driver handed over in one piece.

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

enum class LinkDirection { Received, Sent };

// The largest recording file: hours beyond any session at a car (the link carries about 7 MB
// an hour, some 20 MB written). The recorder stops there; the replay reads no more.
inline constexpr std::uint64_t kLinkRecordingMaxBytes = 256u * 1024u * 1024u;

// The first words of the comment line that starts a session.
inline constexpr std::string_view kLinkRecordingSessionMark = "# korvadyne link recording";

std::string EscapeLinkBytes(std::string_view bytes);

// One chunk line, with its LF.
std::string FormatLinkChunkLine(std::int64_t ms, LinkDirection direction, std::string_view bytes);

// The comment line that starts a session, with its LF; `started` says when ("2026-12-13
// 02:50:00 UTC").
std::string FormatLinkSessionLine(std::string_view started);

struct LinkRecordingLine {
    enum class Kind { Chunk, SessionStart, Comment, Blank, Invalid };
    Kind kind = Kind::Blank;
    std::int64_t ms = 0;
    LinkDirection direction = LinkDirection::Received;
    std::string bytes; // the chunk's bytes, unescaped
    std::string error; // what is wrong with an invalid line
};

// One line of a recording, without its LF (a CR before it is allowed).
LinkRecordingLine ParseLinkRecordingLine(std::string_view line);

} // namespace kv
