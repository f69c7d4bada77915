// SPDX-License-Identifier: GPL-3.0-or-later
#include "comma_decimal_locale.h"
#include "core/numeric.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kv {
namespace {

struct NumericCase {
    const char* text;
    double value;
};

// Blanks and tabs before the number are skipped, and a sign may have a blank after it ("- 5" is
// -5). Reading stops at the first character that cannot continue the number ("1.2.3" is 1.2, "12
// 34" is 12). A text with no digits reads as 0.
TEST(NumericValue, ReadsTheNumberAtTheStartOfATextOnly) {
    const NumericCase cases[] = {
        {"", 0},        {"Hg", 0},      {" Saving", 0},      {"   0.00", 0},
        {"14.7", 14.7}, {" 05", 5},     {"\t-3.5psi", -3.5}, {"+4", 4},
        {"-10", -10},   {"1.2.3", 1.2}, {".5", 0.5},         {"-", 0},
        {"- 5", -5},    {"12 34", 12},  {"0950", 950},       {"\t2500\t", 2500},
        {"-.", 0},      {"7.", 7},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << '"' << c.text << '"';
    }
}

// 400 nines overflow a double, so the value comes out as infinity, while IntegerValue throws
// instead.
TEST(NumericValue, AnEndlessRunOfDigitsIsInfiniteNotUndefined) {
    EXPECT_TRUE(std::isinf(NumericValue(std::string(400, '9'))));
    EXPECT_THROW(IntegerValue(std::string(400, '9')), NumberOutOfRange);
}

// Halves go to the even neighbour, so -32768.5 rounds to -32768 and fits. 32767.6 rounds to 32768,
// one past the int16 range, and throws. NaN and infinity throw too.
TEST(RoundToInt16, RoundsHalvesToEvenAndRefusesOutOfRange) {
    const std::pair<double, int> cases[] = {{2.5, 2},           {3.5, 4},  {-2.5, -2},
                                            {-3.5, -4},         {0.49, 0}, {32767.4, 32767},
                                            {-32768.5, -32768}, {1.5, 2},  {-0.5, 0}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(RoundToInt16(value), expected) << value;
    }
    for (double bad : {32767.6, -32769.0, 70000.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(RoundToInt16(bad), NumberOutOfRange) << bad;
    }
}

// Negative zero is written as "0", with no sign.
TEST(ShortestDecimal, WritesTheShortestTextThatReadsBack) {
    EXPECT_EQ(ShortestDecimal(14.7), "14.7");
    EXPECT_EQ(ShortestDecimal(14.0), "14");
    EXPECT_EQ(ShortestDecimal(-0.5), "-0.5");
    EXPECT_EQ(ShortestDecimal(-0.0), "0");
    EXPECT_EQ(ShortestDecimal(0.001), "0.001");
}

// Shared by the two FixedDecimal tests, so the same table runs in the C locale and in a
// comma-decimal one. Decimals are clamped: -1 writes 0 decimals, and 20 writes 17, which shows
// 0.1's binary value.
void ExpectFixedDecimals() {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {14.3, 1, "14.3"},
        {14.0, 1, "14.0"},
        {9.84, 1, "9.8"},
        {7.25, 2, "7.25"},
        {0.5, 0, "0"},
        {1.5, 0, "2"},
        {-2.5, 1, "-2.5"},
        {1234.5678, 0, "1235"},
        {12.5, 3, "12.500"},
        {3.0, -1, "3"},
        {0.1, 20, "0.10000000000000001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FixedDecimal(c.value, c.decimals), c.text) << c.value << ", " << c.decimals;
    }
    EXPECT_EQ(ShortestDecimal(14.3), "14.3");
}

// Rounded as printf rounds the binary value (0.5 and 1.5 lie exactly on the half, to even);
// decimals outside 0 to 17 are brought into that range.
TEST(FixedDecimal, WritesTheDecimalsAskedFor) {
    ExpectFixedDecimals();
}

// Skipped where the comma locale cannot be set. Where it is set, output must still use a point and
// reading must still accept one.
TEST(FixedDecimal, KeepsThePointUnderACommaDecimalLocale) {
    const test::CommaDecimalLocale german;
    if (!german.active()) {
        GTEST_SKIP() << german.why();
    }
    ExpectFixedDecimals();
    EXPECT_EQ(NumericValue("14.3"), 14.3);
}

// NumberText must give the same text as reading the number and writing its shortest form,
// including for texts that hold no number.
TEST(NumberText, AgreesWithTheShortestDecimalOfTheNumberRead) {
    const char* texts[] = {"14.7",
                           "14.70",
                           " 014",
                           "0.001",
                           ".5",
                           "-0.50",
                           "-0",
                           "abc",
                           "",
                           "9.85x",
                           "+3",
                           "00.0",
                           "-.25",
                           "1.2.3",
                           "- 5",
                           "7.",
                           "123456789012345",
                           "1234567890.12345",
                           "0.1234567890123456789"};
    for (const char* text : texts) {
        EXPECT_EQ(NumberText(text), ShortestDecimal(NumericValue(text))) << '"' << text << '"';
    }
    // Every four-character text the ECU could send as an AFR, from a small alphabet.
    const std::string alphabet = " -.019";
    std::string t(4, ' ');
    for (char a : alphabet)
        for (char b : alphabet)
            for (char c : alphabet)
                for (char d : alphabet) {
                    // All 6^4 = 1296 texts are checked. ASSERT stops at the first mismatch rather
                    // than reporting hundreds.
                    t = {a, b, c, d};
                    ASSERT_EQ(NumberText(t), ShortestDecimal(NumericValue(t))) << '"' << t << '"';
                }
}

// The whole text must be one number, with blanks allowed around it. "5." and ".5" pass, while a
// lone sign or point, a second point, an inner blank or trailing letters fail.
TEST(IsDecimalNumberText, AcceptsWholeNumbersOnly) {
    for (const char* yes : {"12", " -3.5 ", ".5", "+7", "0.00", "5."}) {
        EXPECT_TRUE(IsDecimalNumberText(yes)) << yes;
    }
    for (const char* no : {"", " ", "12a", "-", ".", "1.2.3", "1 2", "Saving"}) {
        EXPECT_FALSE(IsDecimalNumberText(no)) << no;
    }
}

} // namespace
} // namespace kv
