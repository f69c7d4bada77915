// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// After a crash: when the last recorded drive ended without Exit while the logger or the quick
// log was recording and its text was not saved since, the console offers that recording back
// at start; "Yes" opens the logger with the log rebuilt from it. Either answer is marked in
// the recording, so it is offered once; declining keeps it for later.

#include "logging/drive_logs.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kv {

class Dialogs;

struct DriveRecovery {
    std::filesystem::path recording;
    RebuiltLog log;
    std::string question; // Latin-1, lines separated by CR LF
};

// The newest recording of `folder` when it is to be offered back, with its rebuilt log.
std::optional<DriveRecovery> FindDriveToRecover(const std::filesystem::path& folder);

// Asks about `recovery`; on Yes hands the rebuilt log to `openLogger`. Marks the answer in the
// recording (a failure to mark it only means it is offered again).
void OfferDriveRecovery(const DriveRecovery& recovery, Dialogs& dialogs,
                        const std::function<void(std::string)>& openLogger);

// Appends a mark line to a recording, after its last whole line.
bool AppendDriveMark(const std::filesystem::path& recording, DriveMarkKind kind);

} // namespace kv
