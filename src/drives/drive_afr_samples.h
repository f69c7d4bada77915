// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The AFR samples of recorded frames, made as the live collection makes them from the same
// frames: the ECU's cell, its status bytes and status word, the engine cell, the AFR.

#include "analysis/afr_filters.h"
#include "analysis/afr_sample.h"
#include "logging/drive_frames.h"

#include <optional>
#include <span>
#include <vector>

namespace kv {

// The sample of a frame, or nothing while its cell is outside the map.
std::optional<AfrSample> DriveFrameSample(const DriveFrame& frame, CellSettling& settling);

// One sample per frame whose cell is on the map, the settling counted from the first.
std::vector<AfrSample> DriveFrameSamples(std::span<const DriveFrame> frames);

} // namespace kv
