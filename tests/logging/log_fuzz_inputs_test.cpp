// SPDX-License-Identifier: GPL-3.0-or-later
// The seeds of the log text and ECU log fuzz targets (logs the logger, the quick log and the
// ECU log decoder write, ECU log blocks, damaged ones) and every input either found a fault
// with, driven as the targets drive them: each keeps the rules of log_text_drive.h and
// ecu_log_drive.h.

#include "ecu_log_drive.h"
#include "log_text_drive.h"
#include "stored_inputs.h"

#include <gtest/gtest.h>

namespace kv::fuzz {
namespace {

TEST(LogFuzzInputs, EachLogTextKeepsTheRulesOfTheLogReaders) {
    ScratchFile file("log.KVL");
    ASSERT_GE(StoredInputs("fuzz_log_text").size(), 9u);
    EXPECT_EQ(BrokenRules("fuzz_log_text",
                          [&](const std::string& bytes) { return DriveLogText(file, bytes); }),
              "");
}

TEST(LogFuzzInputs, EachEcuLogBlockKeepsTheRulesOfTheDecoder) {
    ASSERT_GE(StoredInputs("fuzz_ecu_log").size(), 4u);
    EXPECT_EQ(
        BrokenRules("fuzz_ecu_log", [&](const std::string& bytes) { return DriveEcuLog(bytes); }),
        "");
}

} // namespace
} // namespace kv::fuzz
