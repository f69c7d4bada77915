// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frames of a drive recording: every complete data frame the console received, decoded as
// the console decoded it (the recorded bytes run through the receiver and the decoder), kept
// compact as numbers, so an hour of frames (about 86,000) is a few megabytes and a stretch of
// the drive is found by its times.

#include "ui/adapters/drive_recording_reader.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kv {

struct LiveValues;

struct DriveFrame {
    std::int64_t ms = 0; // recording time of the frame's completion
    // Decoded values (LiveValues' whole numbers).
    std::int16_t rpm = 0, load = 0, timing = 0, tps = 0, water = 0, air = 0;
    float afr = 0;     // the AFR text's number when above 0 (as the AFR analysis reads it),
                       // else NaN
    float battery = 0; // the battery text as a number, NaN when it starts with none
    // The ECU's status bytes.
    std::uint8_t statusA = 0, statusB = 0, statusC = 0, statusD = 0, statusE = 0, statusF = 0;
    std::uint8_t row = 0, column = 0; // the live cell: (LivePage, LiveRef), 1..16
    std::uint16_t faults = 0;         // SensorFaults bits
    // What the AFR analysis reads of a live frame beyond the numbers:
    char pageLetter = '0';    // the programmer screen's page letter
    bool programming = false; // the programmer screen shows programming mode (" PG")
    bool afrWhole = false;    // the whole AFR text is that number
    char statusWord[8] = {};  // the status word, NUL-padded (at most 8 characters)

    std::string_view StatusWord() const;
};

struct DriveFrames {
    std::vector<DriveFrame> frames;
    std::size_t damagedLines = 0; // the recording's lines that were not of the format
    bool tornEnd = false;         // the recording ended in a torn line
    std::int64_t endMs = 0;       // the time of the recording's last entry
};

// The frame of the values decoded last, completed at `ms`.
DriveFrame DriveFrameOf(const LiveValues& live, std::int64_t ms);

DriveFrames DriveRecordingFrames(const DriveRecordingRead& recording);

// The frames with fromMs <= ms <= toMs (none when toMs < fromMs).
std::span<const DriveFrame> DriveStretch(const DriveFrames& frames, std::int64_t fromMs,
                                         std::int64_t toMs);

} // namespace kv
