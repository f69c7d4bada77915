// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small drive recordings for tests: frames whose RPM, load, AFR, cell and status bytes differ
// from frame to frame, so each record or sample shows which frame it came from.

#include "formats/log_scan.h"
#include "formats/log_text.h"
#include "test_frame.h"
#include "ui/adapters/drive_recording_reader.h"
#include "ui/adapters/recording_serial_port_format.h"

#include <string>
#include <vector>

namespace kv::test {

// Frame n: RPM byte 10 + n % 200 (RPM 1000 + 100 * (n % ...)), load n % 21 - 10, AFR
// "1x.y0", cell (1 + n % 16, 1 + n / 3 % 16), status A bit 6 on every fourth frame (with a
// DECEL-free pattern otherwise), status B low bits n % 8, page letter "z".
inline std::string DriveFrameWire(int n) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    const int rpm = 10 + n % 200;
    const std::string rpmByte{kHex[static_cast<std::size_t>(rpm / 16)],
                              kHex[static_cast<std::size_t>(rpm % 16)]};
    const int load = n % 21 - 10;
    std::string loadText = std::to_string(load);
    loadText = std::string(3 - loadText.size(), ' ') + loadText;
    const std::string afr = "1" + std::to_string(n % 10) + "." + std::to_string(n % 7);
    TestFrame frame;
    frame.Set(4, "z").Set(40, rpmByte).Set(42, loadText).Set(55, afr);
    frame.SetCode(69, 48 + n / 3 % 16).SetCode(70, 48 + n % 16);
    frame.SetCode(72, 64 | (n % 4 == 0 ? 0x3F : 0)).SetCode(73, 64 | (n % 8));
    return frame.Wire();
}

// `count` frames, one every 45 ms from `startMs`, each in two chunks (the frame completes with
// the second, 20 ms after the first), with a key sent now and then.
inline std::string DriveRecordingText(int count, std::int64_t startMs = 1000) {
    std::string text = "# korvadyne link recording, started 2026-12-13 10:00:00 UTC\n";
    text += "# " + std::to_string(startMs - 10) + " port 1 opened\n";
    for (int n = 0; n < count; ++n) {
        const std::string wire = DriveFrameWire(n);
        const std::int64_t ms = startMs + 45 * n;
        text += FormatLinkChunkLine(ms, LinkDirection::Received, wire.substr(0, 30));
        text += FormatLinkChunkLine(ms + 20, LinkDirection::Received, wire.substr(30));
        if (n % 50 == 0) {
            text += FormatLinkChunkLine(ms + 22, LinkDirection::Sent, "*");
        }
    }
    return text;
}

// When frame n completed in DriveRecordingText.
inline std::int64_t DriveFrameMs(int n, std::int64_t startMs = 1000) {
    return startMs + 45 * n + 20;
}

// The record numbers and RPM fields of a log text, in order.
inline std::vector<int> RecordNumbers(const std::string& text) {
    std::vector<int> numbers;
    for (auto r = NextLogRecord(text, 0); r.position != 0; r = NextLogRecord(text, r.position)) {
        numbers.push_back(std::stoi(r.line.substr(2)));
    }
    return numbers;
}
inline std::vector<std::string> RecordRpms(const std::string& text) {
    std::vector<std::string> rpms;
    for (auto r = NextLogRecord(text, 0); r.position != 0; r = NextLogRecord(text, r.position)) {
        rpms.push_back(LogRecordField(r.line, kLogFieldRpm));
    }
    return rpms;
}

} // namespace kv::test
