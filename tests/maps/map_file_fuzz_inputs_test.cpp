// SPDX-License-Identifier: GPL-3.0-or-later
// The map file fuzz target's seeds (saved maps, a noted one, a short dump, damaged files) and
// every input it found a fault with, opened and charted as the target does: each keeps the
// rules of map_file_drive.h.

#include "map_file_drive.h"
#include "stored_inputs.h"

#include <gtest/gtest.h>

namespace kv::fuzz {
namespace {

TEST(MapFileFuzzInputs, EachKeepsTheRulesOfTheMapReaders) {
    ScratchFile file("map.KVM");
    ASSERT_GE(StoredInputs("fuzz_map_file").size(), 7u);
    EXPECT_EQ(BrokenRules("fuzz_map_file",
                          [&](const std::string& bytes) { return DriveMapFile(file, bytes); }),
              "");
}

} // namespace
} // namespace kv::fuzz
