// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/data_frame_decoder.h"
#include "test_frame.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace kv {
namespace {

using test::TestFrame;

// Decodes into a fresh LiveValues, so each test sees only what DecodeDataFrame writes.
LiveValues Decode(const TestFrame& frame) {
    LiveValues v;
    DecodeDataFrame(frame.Text(), v);
    return v;
}

TEST(HexConverters, DecodeHexPairsByTheFractionTable) {
    struct Case {
        const char* pair;
        const char* scaled;
        const char* nibble;
        const char* rpm;
    };
    // Each pair is read three ways: scaled, nibble-decimal with the high digit as the whole part,
    // and rpm, which is the nibble-decimal digits without the point, padded to four ('0F' gives
    // '0.95' and '0950'). Lowercase 'a0' reads as zero, and in 'G1' the invalid high digit adds
    // nothing while the low digit still counts.
    const Case cases[] = {
        {"FF", "12.14", "15.95", "15950"}, {"00", "0.00", "0.00", "0000"},
        {"C8", "9.52", "12.50", "12500"},  {"28", "1.90", "2.50", "2500"},
        {"0F", "0.71", "0.95", "0950"},    {"A0", "7.62", "10.00", "10000"},
        {"a0", "0.00", "0.00", "0000"},    {"G1", "0.05", "0.06", "0060"},
        {"5D", "4.43", "5.82", "5820"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeScaledByte(c.pair), c.scaled) << c.pair;
        EXPECT_EQ(DecodeNibbleDecimal(c.pair), c.nibble) << c.pair;
        EXPECT_EQ(DecodeRpmByte(c.pair), c.rpm) << c.pair;
    }
    // A single digit splits into a whole value and a two-digit fraction.
    const HexDigit e = DecodeHexDigit('E');
    EXPECT_EQ(e.value, "14");
    EXPECT_EQ(e.fraction, "88");
}

TEST(DecodeFaultName, NamesTheFirstOfRpmMapTpsWatBatAir) {
    // The cases fix the order of checks: bit 2 (RPM) before bit 1 (MAP), then 4 (TPS), 8 (WAT), 32
    // (BAT) and 16 (AIR); bit 64 alone, or no bit at all, gives a dot.
    const std::pair<int, const char*> cases[] = {
        {64, "."},        {64 + 1 + 2, "RPM"}, {1, "MAP"}, {4 + 8, "TPS"}, {8 + 16 + 32, "WAT"},
        {32 + 16, "BAT"}, {16, "AIR"},         {0, "."},
    };
    for (const auto& [faults, name] : cases) {
        EXPECT_EQ(DecodeFaultName(faults), name) << faults;
    }
}

// The default TestFrame holds plausible readings, and both the text fields and the number fields
// are checked.
TEST(DecodeDataFrame, DecodesEveryFieldOfAPlausibleFrame) {
    const LiveValues v = Decode(TestFrame());
    EXPECT_EQ(v.ScreenValue, "  12.50");
    EXPECT_EQ(v.SensorFaults, 64);
    EXPECT_EQ(v.SensorFaultText, ".");
    EXPECT_EQ(v.InjectorText, "2.86mS");
    EXPECT_FALSE(v.SecOn);
    EXPECT_EQ(v.RpmText, "2500");
    EXPECT_EQ(v.Rpm, 2500);
    EXPECT_EQ(v.LoadText, " 05psi");
    EXPECT_EQ(v.Load, 5);
    EXPECT_EQ(v.TimingText, "15");
    EXPECT_EQ(v.Timing, 15);
    EXPECT_EQ(v.Tps, 20);
    EXPECT_EQ(v.WaterTempText, " 85");
    EXPECT_EQ(v.WaterTemp, 85);
    EXPECT_EQ(v.AirTemp, 30);
    EXPECT_EQ(v.AfrText, "14.7");
    EXPECT_EQ(v.AfrNumber, "14.7");
    EXPECT_EQ(v.BatteryText, "12.50");
    EXPECT_EQ(v.BatteryCopy, "12.50");
    EXPECT_EQ(v.AuxPortText, "1.00");
    EXPECT_EQ(v.AuxInjText, "1.00");
    EXPECT_EQ(v.PwmText, "2.00");
    EXPECT_EQ(v.AuxAirText, "2.00");
    EXPECT_EQ(v.LiveRefText, "4");
    EXPECT_EQ(v.LiveRef, 4);
    EXPECT_EQ(v.LivePageText, "5");
    EXPECT_EQ(v.LivePage, 5);
    EXPECT_EQ(v.StatusA, 64);
    EXPECT_EQ(v.StatusWord, ".");
    EXPECT_EQ(v.AuxStatusText, "");
}

TEST(DecodeDataFrame, LoadTextGetsItsUnitFromTheSignOfTheLoad) {
    // The three characters at offset 42 are kept as written; of these only ' 05' gets 'psi', while
    // zero, negative and non-numeric text get ' Hg'.
    const std::pair<const char*, const char*> cases[] = {
        {"000", "000 Hg"}, {" 05", " 05psi"}, {"-10", "-10 Hg"}, {"abc", "abc Hg"}};
    for (const auto& [field, text] : cases) {
        EXPECT_EQ(Decode(TestFrame().Set(42, field)).LoadText, text) << field;
    }
}

TEST(DecodeDataFrame, LivePointsOutsideOneToSixteenReadAsOneButThePageTextShowsTheRawNumber) {
    struct Case {
        int code;
        const char* refText;
        int ref;
        const char* pageText;
        int page;
    };
    // The same code goes to offsets 69 and 70. The page text is the code minus 47 ('0' gives 1, 64
    // gives 17, NUL gives -47), while the ref text and both numbers fall back to 1 whenever that
    // result lies outside 1 to 16.
    const Case cases[] = {
        {'0', "1", 1, "1", 1},   {'?', "16", 16, "16", 16}, {64, "1", 1, "17", 1},
        {255, "1", 1, "208", 1}, {'/', "1", 1, "0", 1},     {' ', "1", 1, "-15", 1},
        {0, "1", 1, "-47", 1},
    };
    for (const Case& c : cases) {
        const LiveValues v = Decode(TestFrame().SetCode(69, c.code).SetCode(70, c.code));
        EXPECT_EQ(v.LiveRefText, c.refText) << c.code;
        EXPECT_EQ(v.LiveRef, c.ref) << c.code;
        EXPECT_EQ(v.LivePageText, c.pageText) << c.code;
        EXPECT_EQ(v.LivePage, c.page) << c.code;
    }
}

TEST(DecodeDataFrame, StatusWordRulesOverrideInOrder) {
    struct Case {
        int a, c, d, e, f;
        const char* screenValue;
        const char* word;
        bool tpsCal;
    };
    // RPMcrs and RPMwot need e bit 5 with c equal to 2 or 3, and a bit 3 turns that into TPS_Cal
    // with TpsCalMode set. f bit 5 gives IDLE and clears the mode. A screen value of ' Saving' or
    // '   0.00' replaces the word, unless d bit 0 gives TIM_LOCK.
    const Case cases[] = {
        {0, 0, 0, 0, 0, "  12.50", ".", false},
        {0, 2, 0, 32, 0, "  12.50", "RPMcrs", false},
        {0, 3, 0, 32, 0, "  12.50", "RPMwot", false},
        {0, 3, 0, 0, 0, "  12.50", ".", false}, // needs StatusE bit 5
        {8, 3, 0, 32, 0, "  12.50", "TPS_Cal", true},
        {8, 0, 0, 0, 32, "  12.50", "IDLE", false},
        {8, 0, 0, 0, 0, " Saving", " Saving", true},
        {0, 0, 0, 0, 0, "   0.00", "   0.00", false},
        {0, 0, 1, 0, 0, " Saving", "TIM_LOCK", false},
    };
    for (const Case& c : cases) {
        TestFrame f;
        f.SetCode(72, c.a).SetCode(74, c.c).SetCode(75, c.d).SetCode(76, c.e).SetCode(77, c.f);
        f.Set(30, c.screenValue);
        const LiveValues v = Decode(f);
        EXPECT_EQ(v.StatusWord, c.word) << c.screenValue << " a=" << c.a;
        EXPECT_EQ(v.TpsCalMode, c.tpsCal) << c.word;
    }
}

TEST(DecodeDataFrame, InjectorSuffixAndAuxStatusFollowTheirBits) {
    // Bit 0 of the code at 72 switches the injector suffix from 'mS' to 'sT' and sets SecOn.
    const LiveValues sec = Decode(TestFrame().SetCode(72, 1).Set(38, "FF"));
    EXPECT_EQ(sec.InjectorText, "12.14sT");
    EXPECT_TRUE(sec.SecOn);

    // With several bits set, the text prefers bit 0 over bit 1 over bit 2, while each flag follows
    // only its own bit.
    const std::pair<int, const char*> cases[] = {{4, "AuxOUT"}, {2, "Fan ON"}, {1, "AuxINP"},
                                                 {7, "AuxINP"}, {6, "Fan ON"}, {0, ""}};
    for (const auto& [bits, text] : cases) {
        const LiveValues v = Decode(TestFrame().SetCode(77, bits));
        EXPECT_EQ(v.AuxStatusText, text) << bits;
        EXPECT_EQ(v.AuxOutOn, (bits & 4) != 0);
        EXPECT_EQ(v.FanOn, (bits & 2) != 0);
        EXPECT_EQ(v.AuxInputOn, (bits & 1) != 0);
    }
}

TEST(DecodeDataFrame, AShortFrameThrowsInsteadOfReadingPastItsEnd) {
    LiveValues v;
    // A 70-character frame is shorter than the offsets the decoder reads, so the decode must throw
    // rather than read outside the string.
    EXPECT_THROW(DecodeDataFrame(TestFrame().Truncate(70).Text(), v), std::out_of_range);
}

} // namespace
} // namespace kv
