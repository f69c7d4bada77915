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
    const auto inputs = StoredInputs("fuzz_log_text");
    ASSERT_GE(inputs.size(), 9u);
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        EXPECT_EQ(DriveLogText(file, StoredBytes(input)), "");
    }
}

TEST(LogFuzzInputs, EachEcuLogBlockKeepsTheRulesOfTheDecoder) {
    const auto inputs = StoredInputs("fuzz_ecu_log");
    ASSERT_GE(inputs.size(), 4u);
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        EXPECT_EQ(DriveEcuLog(StoredBytes(input)), "");
    }
}

} // namespace
} // namespace kv::fuzz
