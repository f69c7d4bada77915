// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stretch of a recorded drive as a source of the log explorer: every frame one sample, with
// its time from the stretch's start and the ECU's status bytes as flags (so the AFR analysis's
// status filters apply), beside the stretch written as a log with one record per frame for the
// logger.

#include "explorer/explorer_samples.h"
#include "logging/drive_frames.h"

#include <span>
#include <string>

namespace kv {

// Record n is frame n of the stretch (from 1), as in `logText` when it holds one record per
// frame. Output (injector time) is not kept in the frames: it has no value.
ExplorerSource SourceFromDriveFrames(std::string name, std::span<const DriveFrame> frames,
                                     std::string logText);

} // namespace kv
