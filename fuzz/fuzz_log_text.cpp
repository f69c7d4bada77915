// SPDX-License-Identifier: GPL-3.0-or-later
// A data log file (*.KVL) of arbitrary bytes through every reader of a log text: see
// log_text_drive.h. A crash, a sanitizer report or a broken rule is a finding.

#include "broken_rule.h"
#include "log_text_drive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static kv::fuzz::ScratchFile file("log.KVL");
    return kv::fuzz::AbortOnBrokenRule(kv::fuzz::DriveLogText(file, kv::fuzz::AsBytes(data, size)));
}
