// SPDX-License-Identifier: GPL-3.0-or-later
// A link recording of arbitrary bytes, through its line reader and the simulator's replay plan:
// see link_recording_drive.h. A crash, a sanitizer report or a broken rule is a finding;
// refusing a recording with an invalid line is allowed.

#include "broken_rule.h"
#include "link_recording_drive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kv::fuzz::AbortOnBrokenRule(kv::fuzz::DriveLinkRecording(kv::fuzz::AsBytes(data, size)));
}
