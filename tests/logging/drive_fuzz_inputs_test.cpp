// SPDX-License-Identifier: GPL-3.0-or-later
// The seeds of the drive recording fuzz target (recordings the drive recorder writes, cut by a
// crash or ended cleanly, and the link recordings' inputs) and every input it found a fault
// with, driven as the target drives them: each keeps the rules of drive_recording_drive.h.

#include "drive_recording_drive.h"
#include "stored_inputs.h"

#include <gtest/gtest.h>

namespace kv::fuzz {
namespace {

TEST(DriveFuzzInputs, EachRecordingKeepsTheRulesOfTheReaderAndTheRebuild) {
    ASSERT_GE(StoredInputs("fuzz_drive_recording").size(), 2u);
    for (const char* target : {"fuzz_drive_recording", "fuzz_link_recording"}) {
        EXPECT_EQ(BrokenRules(target,
                              [](const std::string& bytes) { return DriveDriveRecording(bytes); }),
                  "")
            << target;
    }
}

TEST(DriveFuzzInputs, TheCrashedSeedIsOfferedBackWithItsRecords) {
    const DriveRecordingRead read = ReadDriveRecording(StoredBytes(
        std::filesystem::path(KV_FUZZ_DIR) / "seeds/fuzz_drive_recording/logger_crashed"));
    EXPECT_TRUE(read.tornEnd);
    EXPECT_TRUE(OffersRecovery(SummariseDriveEnding(read)));
    EXPECT_EQ(RebuildDriveLog(read).records, 8);
}

} // namespace
} // namespace kv::fuzz
