// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/log_scan.h"
#include "formats/log_text.h"
#include "logging/quick_log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

constexpr DateTime kStart{2009, 6, 16, 14, 5, 9};
// Differs from kStart so a restarted log's header can be told from the first.
constexpr DateTime kLater{2009, 6, 16, 14, 9, 30};

class QuickLogTest : public ::testing::Test {
  protected:
    // A quick log starts only with LinkConnected set; the RPM and AFR texts give the records
    // content.
    QuickLogTest() {
        state_.LinkConnected = true;
        state_.live.RpmText = "2500";
        state_.live.AfrText = "14.7";
    }

    // Scans records with NextLogRecord until it returns position 0, keeping each one's first
    // field, such as "# 1".
    std::vector<std::string> RecordNumbers() const {
        std::vector<std::string> numbers;
        for (LogRecordMatch r = NextLogRecord(buffer_.text, 0); r.position != 0;
             r = NextLogRecord(buffer_.text, r.position)) {
            numbers.push_back(r.line.substr(0, r.line.find('\t')));
        }
        return numbers;
    }

    ConsoleState state_;
    LogBuffer buffer_;
};

TEST_F(QuickLogTest, StartReplacesTheBufferWithAnEmptyQuickLog) {
    buffer_.text = "an earlier log";
    state_.QuickLogCount = 42;
    // Starting clears QuickLogCount and replaces whatever the buffer held with a fresh quick-log
    // header.
    ToggleQuickLog(state_, buffer_, kStart);
    EXPECT_TRUE(state_.QuickLogRecording);
    EXPECT_EQ(state_.QuickLogCount, 0);
    EXPECT_EQ(buffer_.text, BuildLogHeader(LogRecorder::QuickLog, kStart));
}

TEST_F(QuickLogTest, PressingTwiceStartsAndStopsAndKeepsTheRecords) {
    ToggleQuickLog(state_, buffer_, kStart);
    AppendQuickLogRecord(state_, buffer_);
    AppendQuickLogRecord(state_, buffer_);
    ToggleQuickLog(state_, buffer_, kLater);
    EXPECT_FALSE(state_.QuickLogRecording);
    // "14.7" passes QuickLogAfrField unchanged, so these hand-built records match the appended
    // ones.
    EXPECT_EQ(buffer_.text, BuildLogHeader(LogRecorder::QuickLog, kStart) +
                                BuildLogRecord(state_, 1, "14.7") +
                                BuildLogRecord(state_, 2, "14.7"));

    // A new start throws that log away at once.
    ToggleQuickLog(state_, buffer_, kLater);
    EXPECT_TRUE(state_.QuickLogRecording);
    // A press while stopped starts again at once, dropping the two records and writing a header
    // with the new time.
    EXPECT_EQ(buffer_.text, BuildLogHeader(LogRecorder::QuickLog, kLater));
}

TEST_F(QuickLogTest, WithoutAConnectionAPressOnlySwitchesItOff) {
    state_.LinkConnected = false;
    buffer_.text = "kept";
    ToggleQuickLog(state_, buffer_, kStart);
    EXPECT_FALSE(state_.QuickLogRecording);
    EXPECT_EQ(buffer_.text, "kept");

    state_.QuickLogRecording = true; // the link dropped while recording
    // Without a link, a press only clears the recording flag, whatever its earlier value, and the
    // buffer stays untouched.
    ToggleQuickLog(state_, buffer_, kStart);
    EXPECT_FALSE(state_.QuickLogRecording);
    EXPECT_EQ(buffer_.text, "kept");
}

TEST_F(QuickLogTest, TheFiveHundredAndFirstCallStopsWithExactlyFiveHundredRecords) {
    ToggleQuickLog(state_, buffer_, kStart);
    for (int call = 1; call <= 500; ++call) {
        AppendQuickLogRecord(state_, buffer_);
    }
    EXPECT_TRUE(state_.QuickLogRecording);
    EXPECT_EQ(state_.QuickLogCount, 500);
    const std::string full = buffer_.text;

    // The 501st call adds nothing, stops recording and resets the count to 0.
    AppendQuickLogRecord(state_, buffer_);
    EXPECT_FALSE(state_.QuickLogRecording);
    EXPECT_EQ(state_.QuickLogCount, 0);
    EXPECT_EQ(buffer_.text, full);

    const std::vector<std::string> numbers = RecordNumbers();
    ASSERT_EQ(numbers.size(), 500u);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // Numbers run "# 1" to "# 500", with no gaps.
        ASSERT_EQ(numbers[i], "# " + std::to_string(i + 1));
    }
}

TEST_F(QuickLogTest, RecordsCarryAllThirteenFieldsAndTheFormattedAfr) {
    ToggleQuickLog(state_, buffer_, kStart);
    state_.live.AfrText = "9.85";
    AppendQuickLogRecord(state_, buffer_);
    const LogRecordMatch record = NextLogRecord(buffer_.text, 0);
    EXPECT_TRUE(IsCompleteLogRecord(record.line));
    // LogRecordField returns the field with its leading Tab. "9.85" becomes "09.9": two integer
    // digits and one decimal.
    EXPECT_EQ(LogRecordField(record.line, kLogFieldAfr), "\t09.9");
    EXPECT_EQ(LogRecordField(record.line, kLogFieldRpm), "\t2500");
}

struct AfrCase {
    const char* afrText;
    const char* field;
};

TEST(QuickLogAfrField, PictureZeroZeroPointZeroOnTheDecimalDigits) {
    // Rounds half up on the tenths digit: 14.75 gives 14.8, 0.95 gives 01.0, and 9.84 gives 09.8.
    // A whole number gets ".0", and texts such as "LEAN", "--.-" or "" pass unchanged.
    const std::vector<AfrCase> cases = {
        {"14.7", "14.7"}, {"9.85", "09.9"}, {"00.00", "00.0"}, {"14.75", "14.8"}, {"0.95", "01.0"},
        {"14", "14.0"},   {"9.84", "09.8"}, {"LEAN", "LEAN"},  {"--.-", "--.-"},  {"", ""},
    };
    for (const AfrCase& c : cases) {
        EXPECT_EQ(QuickLogAfrField(c.afrText), c.field) << c.afrText;
    }
}

} // namespace
} // namespace kv
