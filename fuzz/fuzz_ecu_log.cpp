// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as the ECU's own data log block, through the ECU log decoder: see
// ecu_log_drive.h. A crash, a sanitizer report or a broken rule is a finding.

#include "broken_rule.h"
#include "ecu_log_drive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kv::fuzz::AbortOnBrokenRule(kv::fuzz::DriveEcuLog(kv::fuzz::AsBytes(data, size)));
}
