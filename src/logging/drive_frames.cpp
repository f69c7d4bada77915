// SPDX-License-Identifier: GPL-3.0-or-later
#include "logging/drive_frames.h"

#include "console/decoding_receiver_host.h"
#include "core/numeric.h"
#include "link/frame_receiver.h"
#include "link/live_values.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace kv {

namespace {

// Stored in afr and battery when there is no reading.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Whether the text starts with a number, as NumericValue reads one (blanks and Tabs, a sign,
// then a digit, or a point and a digit).
bool StartsWithNumber(std::string_view text) {
    // Only blanks and Tabs are skipped. Example: " -.5" passes the blank and the sign, then a
    // point followed by a digit, so it counts; "-." does not.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const auto digit = [&](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    return digit(i) || (i < text.size() && text[i] == '.' && digit(i + 1));
}

// Keeps the low eight bits: 0x1FF becomes 0xFF, and -1 becomes 255.
std::uint8_t Byte(int value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

// Values outside 0..255 become 0 instead of wrapping, so a negative page gives row 0.
std::uint8_t Cell(std::int16_t value) {
    return value >= 0 && value <= 255 ? static_cast<std::uint8_t>(value) : 0;
}

} // namespace

// strnlen stops at the first NUL or after eight characters, so a full word with no terminator
// stays bounded.
std::string_view DriveFrame::StatusWord() const {
    return {statusWord, ::strnlen(statusWord, sizeof statusWord)};
}

DriveFrame DriveFrameOf(const LiveValues& live, std::int64_t ms) {
    DriveFrame frame;
    frame.ms = ms;
    frame.rpm = live.Rpm;
    frame.load = live.Load;
    frame.timing = live.Timing;
    frame.tps = live.Tps;
    frame.water = live.WaterTemp;
    frame.air = live.AirTemp;
    // An AFR of 0 or below is stored as NaN, and afrWhole also needs a positive number.
    const double afr = NumericValue(live.AfrText);
    frame.afr = afr > 0 ? static_cast<float>(afr) : kNaN;
    frame.afrWhole = afr > 0 && IsDecimalNumberText(live.AfrText);
    // The battery is tested by StartsWithNumber rather than by sign, so a reading of 0 is kept as
    // 0 while text with no number becomes NaN.
    frame.battery = StartsWithNumber(live.BatteryText)
                        ? static_cast<float>(NumericValue(live.BatteryText))
                        : kNaN;
    frame.statusA = Byte(live.StatusA);
    frame.statusB = Byte(live.StatusB);
    frame.statusC = Byte(live.StatusC);
    frame.statusD = Byte(live.StatusD);
    frame.statusE = Byte(live.StatusE);
    frame.statusF = Byte(live.StatusF);
    frame.row = Cell(live.LivePage);
    frame.column = Cell(live.LiveRef);
    // Only the low 16 bits of SensorFaults fit the field.
    frame.faults = static_cast<std::uint16_t>(live.SensorFaults & 0xFFFF);
    // A page letter of any length other than one becomes NUL.
    frame.pageLetter = live.PageLetter.size() == 1 ? live.PageLetter[0] : '\0';
    frame.programming = live.ScreenModeTag == " PG";
    // Copies at most eight bytes and adds no terminator. Shorter words stay NUL-padded because the
    // field starts zeroed.
    std::memcpy(frame.statusWord, live.StatusWord.data(),
                std::min(live.StatusWord.size(), sizeof frame.statusWord));
    return frame;
}

DriveFrames DriveRecordingFrames(const DriveRecordingRead& recording) {
    DriveFrames result;
    result.damagedLines = recording.damagedLines;
    result.tornEnd = recording.tornEnd;
    result.endMs = recording.endMs;

    // A frame comes in a chunk or two: room for as many frames as half the chunks, at most.
    std::size_t received = 0;
    for (const DriveEntry& entry : recording.entries) {
        received += entry.kind == DriveEntry::Kind::Received ? 1 : 0;
    }
    // Example: 10 received entries reserve 6 frames. push_back still grows the vector if more
    // frames complete.
    result.frames.reserve(received / 2 + 1);

    // Each call gets its own state, host and receiver, so separate replays share no link state.
    ConsoleState state;
    DecodingReceiverHost host{state};
    FrameReceiver receiver{state, host};
    std::int64_t now = 0;
    // The receiver calls this for each completed frame. now already holds the time of the entry
    // whose bytes completed it, because it is set before feeding.
    host.onFrame = [&] { result.frames.push_back(DriveFrameOf(state.live, now)); };
    for (const DriveEntry& entry : recording.entries) {
        if (entry.kind == DriveEntry::Kind::PortOpened) {
            ResetLinkState(state); // a connect starts the receiver afresh
        }
        if (entry.kind != DriveEntry::Kind::Received) {
            continue;
        }
        now = entry.ms;
        for (const char c : entry.bytes) {
            receiver.ReceiveChar(c);
        }
    }
    return result;
}

std::span<const DriveFrame> DriveStretch(const DriveFrames& frames, std::int64_t fromMs,
                                         std::int64_t toMs) {
    const auto& all = frames.frames;
    if (toMs < fromMs) {
        return {};
    }
    // Both binary searches assume the frames ascend by ms. first is the first frame at or after
    // fromMs, and last is the first frame after toMs, so frames exactly at either end are
    // included. Example: frames at 100, 200 and 300 with 150..300 give 200 and 300.
    const auto first =
        std::lower_bound(all.begin(), all.end(), fromMs,
                         [](const DriveFrame& f, std::int64_t ms) { return f.ms < ms; });
    const auto last = std::upper_bound(
        first, all.end(), toMs, [](std::int64_t ms, const DriveFrame& f) { return ms < f.ms; });
    return {first, last};
}

} // namespace kv
