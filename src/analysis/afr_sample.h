// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One AFR reading as the analysis keeps it, from a live frame or a log record: the cell it
// belongs to and what the filters look at. Kept small, since a live collection keeps every
// sample so that switching a filter can sort them all again.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kv {

// The ECU states that make the AFR meaningless for the map, as status bits.
enum StatusFlag : std::uint8_t {
    kStatusDecel = 1 << 0,    // fuel cut on deceleration
    kStatusRevLimit = 1 << 1, // rev limiter
    kStatusRpmCut = 1 << 2,   // RPM cut
    kStatusBoostCut = 1 << 3, // boost cut
    kStatusPumps = 1 << 4,    // acceleration enrichment
};

inline constexpr float kNoAfr = std::numeric_limits<float>::quiet_NaN();

struct AfrSample {
    // The number the AFR text starts with; kNoAfr when it starts with none above 0.
    float afr = kNoAfr;
    std::int16_t water = 0;  // degrees Celsius
    std::uint16_t rpm = 0;   // engine speed
    std::uint8_t tps = 0;    // throttle, percent
    std::uint8_t row = 0;    // 1..16
    std::uint8_t column = 0; // 1..16
    std::uint8_t status = 0; // StatusFlag bits
    // Frames (or records) the sample's cell had been the cell before this one: 0 for the
    // first after a change. Counted up to 255.
    std::uint8_t framesInCell = 0;
    // False when the ECU's reported cell is not where the engine runs (live only).
    bool engineCell = true;
    // The whole AFR text is that number (not line noise after a number).
    bool afrWhole = false;
};

// Sixteen bytes: an hour of frames at link rate is about 1.4 megabytes.
static_assert(sizeof(AfrSample) == 16);

// A speed and a throttle as a sample keeps them: whole numbers, limited to what they hold.
inline std::uint16_t SampleRpm(double rpm) {
    return static_cast<std::uint16_t>(std::lround(std::clamp(rpm, 0.0, 65535.0)));
}
inline std::uint8_t SampleTps(double tps) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(tps, 0.0, 255.0)));
}

// Counts frames in one cell: the next sample's framesInCell for its cell.
class CellSettling {
  public:
    std::uint8_t Next(int row, int column) {
        if (row != row_ || column != column_) {
            row_ = row;
            column_ = column;
            frames_ = 0;
            return 0;
        }
        if (frames_ < 255) {
            ++frames_;
        }
        return frames_;
    }
    void Reset() { *this = CellSettling(); }

  private:
    int row_ = 0;
    int column_ = 0;
    std::uint8_t frames_ = 0;
};

} // namespace kv
