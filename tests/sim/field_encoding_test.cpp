// SPDX-License-Identifier: GPL-3.0-or-later
// The ECU's encodings of single values against the console's converters, and the shape of
// every frame it sends.

#include "comma_decimal_locale.h"
#include "core/numeric.h"
#include "link/data_frame_decoder.h"
#include "sim/ecu_model.h"
#include "sim/field_format.h"
#include "sim/frame_builder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv::sim {
namespace {

// The expected pairs fit a step of 62.5 rpm per count: 2500 is 40 (0x28), 10000 is 160 (0xA0), and
// 950 gives 15.2, which rounds to 15 (0x0F). 30000 is past the top of the byte and stays at 255
// (0xFF).
TEST(RpmByte, DecodesWithinHalfAStepOfTheEngineSpeed) {
    EXPECT_EQ(EncodeRpm(2500), "28");
    EXPECT_EQ(EncodeRpm(950), "0F");
    EXPECT_EQ(EncodeRpm(10000), "A0");
    EXPECT_EQ(EncodeRpm(30000), "FF");
    // The loop stops at 15950, within a step of 255 × 62.5 = 15937.5. The tolerance of 35 is half
    // a step (31.25) with a little margin.
    for (int rpm = 0; rpm <= 15950; rpm += 10) {
        const double decoded = NumericValue(DecodeRpmByte(EncodeRpm(rpm)));
        ASSERT_NEAR(decoded, rpm, 35) << rpm;
    }
}

TEST(BatteryByte, DecodesWithinHalfAStepOfTheVoltage) {
    EXPECT_EQ(HexPair(BatteryByte(12.5)), "C8");
    EXPECT_EQ(HexPair(BatteryByte(13.96)), "DF");
    EXPECT_EQ(HexPair(BatteryByte(13.99)), "E0") << "nearer to 14.00 than to 13.95";
    for (int centivolts = 0; centivolts <= 1595; ++centivolts) {
        const double volts = centivolts / 100.0;
        ASSERT_NEAR(NumericValue(DecodeNibbleDecimal(HexPair(BatteryByte(volts)))), volts, 0.035)
            << volts;
    }
}

// 12.14 × 21 = 254.94 rounds to 255, and 255 / 21 = 12.1428… shows as "12.14". Values below zero
// or above the byte clamp to 0 and 255.
TEST(ScaledByte, IsTheValueTimes21WithinTheByte) {
    EXPECT_EQ(DecodeScaledByte(HexPair(ScaledByte(12.14))), "12.14");
    EXPECT_EQ(DecodeScaledByte(HexPair(ScaledByte(3.0))), "3.00");
    EXPECT_EQ(ScaledByte(-1), 0);
    EXPECT_EQ(ScaledByte(20), 255);
}

TEST(SignedFields, KeepASignPlaceAndTwoDigits) {
    // The first place holds a space or a minus sign, with the number zero-padded to two digits;
    // 105 needs all three places and drops the sign place.
    EXPECT_EQ(SignedField(5, 3), " 05");
    EXPECT_EQ(SignedField(-5, 3), "-05");
    EXPECT_EQ(SignedField(0, 3), " 00");
    EXPECT_EQ(SignedField(105, 3), "105");
    EXPECT_EQ(SignedField(-30, 3), "-30");
    EXPECT_EQ(AfrField(14.7), "14.7");
    // Rounded to one decimal and right-aligned to four characters.
    EXPECT_EQ(AfrField(9.84), " 9.8");
    EXPECT_EQ(RefsField(FieldStyle::MapCell, 725), " 0725");
    // A cleared map cell is sent as "=" followed by dashes in place of its digits.
    EXPECT_EQ(RefsField(FieldStyle::MapCell, 725, true), "=----");
    EXPECT_EQ(RefsField(FieldStyle::Millis5, 250), " 2.50");
    EXPECT_EQ(RefsField(FieldStyle::Integer6, 950), "   950");
    EXPECT_EQ(ScreenCellText(FieldStyle::MapCell, 725), "07.25");
    EXPECT_EQ(ScreenCellText(FieldStyle::Degrees, -5), "  -05");
}

// SOH, 78 characters free of stream control codes, an optional STX ... ETX, EOT.
void ExpectFrameShape(const std::string& frame) {
    // The minimum is 80 characters: SOH, 78 characters of fields and EOT.
    ASSERT_GE(frame.size(), 80u);
    EXPECT_EQ(frame.front(), '\x01');
    EXPECT_EQ(frame.back(), '\x04');
    // Positions 1 to 78 must all be printable, so none of them can be taken for a frame control
    // code.
    for (std::size_t i = 1; i <= 78; ++i) {
        EXPECT_GE(static_cast<unsigned char>(frame[i]), 32u) << "position " << i;
    }
    // A longer frame carries a block: STX at position 79, ETX just before the EOT.
    if (frame.size() > 80) {
        EXPECT_EQ(frame[79], '\x02');
        EXPECT_EQ(frame[frame.size() - 2], '\x03');
        // The block body starts at 80; size − 82 leaves out SOH, the 78 fields, STX, ETX and EOT.
        EXPECT_EQ(frame.substr(80, frame.size() - 82).find_first_of("\x01\x02\x03\x04"),
                  std::string::npos);
    }
}

// The frames of a drive through every kind of page: data screens, REFs points, the map dump
// and the ECU's log.
std::vector<std::string> FramesOfADrive() {
    EcuModel model;
    model.HandleKey('*');
    // Page keys, B to step within a group, '~' for the ECU's log; the sequence repeats over the
    // 300 steps.
    const std::string keys = "iBBfBwBBBaBxBBoBsetdMZzp~";
    std::vector<std::string> frames;
    for (std::size_t step = 0; step < 300; ++step) {
        model.HandleKey(keys[step % keys.size()]);
        if (keys[step % keys.size()] == '~') {
            // Waits out the log's preparation before the normal 0.3 s step.
            model.Advance(kLogPrepareSeconds);
        }
        model.Advance(0.3);
        auto frame = model.NextFrame();
        if (!frame) {
            model.HandleKey('*'); // after the log
            frame = model.NextFrame();
        }
        // A step with no frame is stored as an empty string, which fails the size check instead of
        // being lost.
        frames.push_back(frame.value_or(""));
    }
    return frames;
}

TEST(Frames, EveryFrameHasTheShapeOfADataFrame) {
    const std::vector<std::string> frames = FramesOfADrive();
    for (std::size_t step = 0; step < frames.size(); ++step) {
        ExpectFrameShape(frames[step]);
        // ExpectFrameShape's ASSERT only leaves the helper, so checking here stops at the first
        // bad frame and names its step.
        if (HasFailure()) {
            FAIL() << "step " << step;
        }
    }
}

// The ECU writes "14.3", never "14,3", whatever locale the simulator runs in.
TEST(Frames, AreTheSameUnderACommaDecimalLocale) {
    // Taken before the locale changes, so any locale-dependent formatting shows up as a
    // difference.
    const std::vector<std::string> plain = FramesOfADrive();
    const test::CommaDecimalLocale german;
    // Skips on systems where no comma-decimal locale can be set.
    if (!german.active()) {
        GTEST_SKIP() << german.why();
    }
    EXPECT_EQ(AfrField(14.3), "14.3");
    EXPECT_EQ(RefsField(FieldStyle::Millis5, 250), " 2.50");
    const std::vector<std::string> underGerman = FramesOfADrive();
    ASSERT_EQ(underGerman.size(), plain.size());
    for (std::size_t step = 0; step < plain.size(); ++step) {
        ASSERT_EQ(underGerman[step], plain[step]) << "step " << step;
    }
}

} // namespace
} // namespace kv::sim
