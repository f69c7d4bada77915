// SPDX-License-Identifier: GPL-3.0-or-later
// A map file (*.KVM) of arbitrary bytes, opened as the map text window opens one and shown on
// the 3D chart: see map_file_drive.h. A crash, a sanitizer report or a broken rule is a finding;
// refusing a file that is no text is allowed.

#include "broken_rule.h"
#include "map_file_drive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static kv::fuzz::ScratchFile file("map.KVM");
    return kv::fuzz::AbortOnBrokenRule(kv::fuzz::DriveMapFile(file, kv::fuzz::AsBytes(data, size)));
}
