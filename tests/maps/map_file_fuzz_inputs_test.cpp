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
    const auto inputs = StoredInputs("fuzz_map_file");
    ASSERT_GE(inputs.size(), 7u);
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        EXPECT_EQ(DriveMapFile(file, StoredBytes(input)), "");
    }
}

} // namespace
} // namespace kv::fuzz
