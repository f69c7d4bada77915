// SPDX-License-Identifier: GPL-3.0-or-later
// A drive recording of arbitrary bytes, through the recording reader, the end of a drive, the
// rebuilt log and the frames as records: see drive_recording_drive.h. A crash, a sanitizer
// report or a broken rule is a finding.

#include "broken_rule.h"
#include "drive_recording_drive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kv::fuzz::AbortOnBrokenRule(
        kv::fuzz::DriveDriveRecording(kv::fuzz::AsBytes(data, size)));
}
