// The link recording fuzz target's seeds (recordings of sessions with the simulator, damaged
// ones) and every input it found a fault with, read and planned for replay as the target does:
// each keeps the rules of link_recording_drive.h.

#include "link_recording_drive.h"
#include "stored_inputs.h"

#include <gtest/gtest.h>

namespace kv::fuzz {
namespace {

TEST(LinkRecordingFuzzInputs, EachKeepsTheRulesOfTheReaderAndTheReplay) {
    const auto inputs = StoredInputs("fuzz_link_recording");
    ASSERT_GE(inputs.size(), 6u);
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        EXPECT_EQ(DriveLinkRecording(StoredBytes(input)), "");
    }
}

} // namespace
} // namespace kv::fuzz
