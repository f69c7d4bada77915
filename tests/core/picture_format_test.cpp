// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picture_format.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// One number case: the value, the picture it is formatted with, and the exact text the format must
// give.
struct NumberCase {
    double value;
    const char* pattern;
    const char* expected;
};

// Rounding works on the decimal value as written, not on the nearest double: 2.675 and 1.005 both
// lie just below their halves in binary, yet they give "2.68" and "1.01". Ties go away from zero,
// so -2.5 in "00" gives "-03". A carry can widen the text past the picture, as 99.99 in "#0.0"
// gives "100.0". A value that rounds to zero loses its sign (-0.004 gives "0.00"). A "0" forces a
// digit (5 in "##000" gives "005"), while a "#" drops it (0.5 in "#.00" gives ".50").
TEST(FormatPicture, RoundsTheDecimalValueHalfAwayFromZero) {
    const NumberCase cases[] = {
        {9.85, "00.0", "09.9"}, // 9.85 is 9.8499... in binary; the decimal value rounds up
        {2.675, "0.00", "2.68"},  {1.005, "#0.00", "1.01"},  {9.96, "00.0", "10.0"},
        {99.99, "#0.0", "100.0"}, {1234.5, "###0", "1235"},  {1233.5, "###0", "1234"},
        {-2.5, "00", "-03"},      {-5, "00", "-05"},         {-0.004, "0.00", "0.00"},
        {0, "#0.00", "0.00"},     {12345, "##000", "12345"}, {5, "##000", "005"},
        {14.7, "00.0", "14.7"},   {14.7, "00.00", "14.70"},  {12.142857142857142, "#0.00", "12.14"},
        {0.5, "#.00", ".50"},     {7, "#00", "07"},          {123.456, "0.0", "123.5"},
    };
    for (const auto& c : cases) {
        // The value and the picture are streamed so that a failing case names itself.
        EXPECT_EQ(FormatPicture(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
    }
}

struct TextCase {
    const char* text;
    const char* pattern;
    const char* expected;
};

TEST(FormatPicture, NumberTextsAreFormattedFromTheirOwnDigitsAndOtherTextsPassThrough) {
    // Blanks around a number are dropped (" 14.7 " gives "14.70"), as are a plus sign and leading
    // zeros ("0099.95" carries to "100.0"). Any text that is not wholly a number comes back
    // unchanged, blanks and all, and so do "12a" and the empty text.
    const TextCase cases[] = {
        {"12.145", "#0.00", "12.15"}, {" 14.7 ", "00.00", "14.70"},   {"-0.05", "0.0", "-0.1"},
        {"+3", "00", "03"},           {"abc", "00.0", "abc"},         {"", "00", ""},
        {"12a", "00", "12a"},         {" Saving", "00.0", " Saving"}, {"0099.95", "#0.0", "100.0"},
    };
    for (const auto& c : cases) {
        // The string_view picks the text overload; a bare literal here could resolve differently
        // from the double overload tested above.
        EXPECT_EQ(FormatPicture(std::string_view(c.text), c.pattern), c.expected)
            << '"' << c.text << "\" " << c.pattern;
    }
}

} // namespace
} // namespace kv
