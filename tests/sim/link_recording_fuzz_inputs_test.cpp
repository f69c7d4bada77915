// SPDX-License-Identifier: GPL-3.0-or-later
// The link recording fuzz target's seeds (recordings of sessions with the simulator, damaged
// ones) and every input it found a fault with, read and planned for replay as the target does:
// each keeps the rules of link_recording_drive.h.

#include "link_recording_drive.h"
#include "stored_inputs.h"

#include <gtest/gtest.h>

namespace kv::fuzz {
namespace {

TEST(LinkRecordingFuzzInputs, EachKeepsTheRulesOfTheReaderAndTheReplay) {
    ASSERT_GE(StoredInputs("fuzz_link_recording").size(), 6u);
    EXPECT_EQ(BrokenRules("fuzz_link_recording",
                          [&](const std::string& bytes) { return DriveLinkRecording(bytes); }),
              "");
}

} // namespace
} // namespace kv::fuzz
