// The ECU's encodings of single values against the console's converters, and the shape of
// every frame it sends.

#include "core/numeric.h"
#include "link/data_frame_decoder.h"
#include "sim/ecu_model.h"
#include "sim/field_format.h"
#include "sim/frame_builder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kv::sim {
namespace {

TEST(RpmByte, DecodesWithinHalfAStepOfTheEngineSpeed) {
    EXPECT_EQ(EncodeRpm(2500), "28");
    EXPECT_EQ(EncodeRpm(950), "0F");
    EXPECT_EQ(EncodeRpm(10000), "A0");
    EXPECT_EQ(EncodeRpm(30000), "FF");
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

TEST(ScaledByte, IsTheValueTimes21WithinTheByte) {
    EXPECT_EQ(DecodeScaledByte(HexPair(ScaledByte(12.14))), "12.14");
    EXPECT_EQ(DecodeScaledByte(HexPair(ScaledByte(3.0))), "3.00");
    EXPECT_EQ(ScaledByte(-1), 0);
    EXPECT_EQ(ScaledByte(20), 255);
}

TEST(SignedFields, KeepASignPlaceAndTwoDigits) {
    EXPECT_EQ(SignedField(5, 3), " 05");
    EXPECT_EQ(SignedField(-5, 3), "-05");
    EXPECT_EQ(SignedField(0, 3), " 00");
    EXPECT_EQ(SignedField(105, 3), "105");
    EXPECT_EQ(SignedField(-30, 3), "-30");
    EXPECT_EQ(AfrField(14.7), "14.7");
    EXPECT_EQ(AfrField(9.84), " 9.8");
    EXPECT_EQ(RefsField(FieldStyle::MapCell, 725), " 0725");
    EXPECT_EQ(RefsField(FieldStyle::MapCell, 725, true), "=----");
    EXPECT_EQ(RefsField(FieldStyle::Millis5, 250), " 2.50");
    EXPECT_EQ(RefsField(FieldStyle::Integer6, 950), "   950");
    EXPECT_EQ(ScreenCellText(FieldStyle::MapCell, 725), "07.25");
    EXPECT_EQ(ScreenCellText(FieldStyle::Degrees, -5), "  -05");
}

// SOH, 78 characters free of stream control codes, an optional STX ... ETX, EOT.
void ExpectFrameShape(const std::string& frame) {
    ASSERT_GE(frame.size(), 80u);
    EXPECT_EQ(frame.front(), '\x01');
    EXPECT_EQ(frame.back(), '\x04');
    for (std::size_t i = 1; i <= 78; ++i) {
        EXPECT_GE(static_cast<unsigned char>(frame[i]), 32u) << "position " << i;
    }
    if (frame.size() > 80) {
        EXPECT_EQ(frame[79], '\x02');
        EXPECT_EQ(frame[frame.size() - 2], '\x03');
        EXPECT_EQ(frame.substr(80, frame.size() - 82).find_first_of("\x01\x02\x03\x04"),
                  std::string::npos);
    }
}

TEST(Frames, EveryFrameHasTheShapeOfADataFrame) {
    EcuModel model;
    model.HandleKey('*');
    const std::string keys = "iBBfBwBBBaBxBBoBsetdMZzp~";
    for (std::size_t step = 0; step < 300; ++step) {
        model.HandleKey(keys[step % keys.size()]);
        if (keys[step % keys.size()] == '~') {
            model.Advance(kLogPrepareSeconds);
        }
        model.Advance(0.3);
        auto frame = model.NextFrame();
        if (!frame) {
            model.HandleKey('*'); // after the log
            frame = model.NextFrame();
        }
        ASSERT_TRUE(frame.has_value());
        ExpectFrameShape(*frame);
        if (HasFailure()) {
            FAIL() << "step " << step;
        }
    }
}

} // namespace
} // namespace kv::sim
