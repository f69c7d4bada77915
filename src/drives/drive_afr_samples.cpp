// SPDX-License-Identifier: GPL-3.0-or-later
#include "drives/drive_afr_samples.h"

#include "analysis/analysis_grid.h"

#include <string_view>

namespace kv {

namespace {

// The pages whose REF points are the main map's load columns (as the live collection has them).
constexpr std::string_view kLoadPages = "ZztTm";

} // namespace

// Returns before `settling` is touched, so a frame whose cell IsMapCell rejects adds nothing to
// any cell's frame count.
std::optional<AfrSample> DriveFrameSample(const DriveFrame& frame, CellSettling& settling) {
    const CellPosition cell{frame.row, frame.column};
    if (!IsMapCell(cell)) {
        return std::nullopt;
    }
    AfrSample sample;
    sample.row = frame.row;
    sample.column = frame.column;
    // The flags from the two status bytes and the flags from the status word are ORed together,
    // then narrowed to the sample's eight bits.
    sample.status = static_cast<std::uint8_t>(StatusFlagsOfBytes(frame.statusA, frame.statusB) |
                                              StatusFlagsOfWord(frame.StatusWord()));
    sample.framesInCell = settling.Next(cell.row, cell.column);
    // A frame counts as an engine cell only when it has a page letter, that letter is one of
    // kLoadPages, and the frame is not marked as programming.
    sample.engineCell = frame.pageLetter != '\0' &&
                        kLoadPages.find(frame.pageLetter) != std::string_view::npos &&
                        !frame.programming;
    sample.water = frame.water;
    sample.rpm = SampleRpm(frame.rpm);
    sample.tps = SampleTps(frame.tps);
    sample.afr = frame.afr;
    sample.afrWhole = frame.afrWhole;
    return sample;
}

std::vector<AfrSample> DriveFrameSamples(std::span<const DriveFrame> frames) {
    std::vector<AfrSample> samples;
    samples.reserve(frames.size());
    // One CellSettling serves the whole list, so each frame's framesInCell depends on the frames
    // before it, in the order given.
    CellSettling settling;
    for (const DriveFrame& frame : frames) {
        if (const auto sample = DriveFrameSample(frame, settling)) {
            samples.push_back(*sample);
        }
    }
    return samples;
}

} // namespace kv
