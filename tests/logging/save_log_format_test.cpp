// SPDX-License-Identifier: GPL-3.0-or-later
// The format Save Log writes: the suffix typed decides, the filter only for a name without one.

#include "logging/save_log_format.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(SaveLogFormat, TheTypedSuffixDecidesAndTheFilterOnlyWithoutOne) {
    struct Case {
        const char* path;
        bool csvFilterPicked;
        SaveLogFormat format;
    };
    const Case cases[] = {
        {"/logs/run.KVL", true, SaveLogFormat::Log},
        {"/logs/run.kvl", true, SaveLogFormat::Log},
        {"/logs/run.csv", false, SaveLogFormat::Csv},
        {"/logs/run.CsV", false, SaveLogFormat::Csv},
        {"/logs/run.kvl.csv", false, SaveLogFormat::Csv}, // the last suffix is the one
        {"/logs/run.csv.KVL", true, SaveLogFormat::Log},
        {"/logs/run", true, SaveLogFormat::Csv},
        {"/logs/run", false, SaveLogFormat::Log},
        {"/logs/run.txt", true, SaveLogFormat::Csv},
        {"/logs/run.txt", false, SaveLogFormat::Log},
        {"/logs.csv/run", false, SaveLogFormat::Log}, // a folder's suffix is not the file's
        {"/logs.kvl/run", true, SaveLogFormat::Csv},
        {"/logs/.csv", false, SaveLogFormat::Log}, // a hidden file named ".csv" has no suffix
        {"/logs/run.csvx", true, SaveLogFormat::Csv},
        {"/logs/run.csvx", false, SaveLogFormat::Log},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveLogFormatFor(c.path, c.csvFilterPicked), c.format)
            << c.path << " " << c.csvFilterPicked;
    }
}

} // namespace
} // namespace kv
