// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace kv {
namespace {

// Mid counts positions from 1, so start 5 of "ABCDEFG" is "E". A length running past the end is
// clipped ("FG"), a start one past the end gives "", and leaving out the length takes the rest.
// Left and Right clip their count to the text too.
TEST(TextHelpers, MidCountsFromOneAndClipsAtTheEnd) {
    EXPECT_EQ(Mid("ABCDEFG", 1, 3), "ABC");
    EXPECT_EQ(Mid("ABCDEFG", 5, 3), "EFG");
    EXPECT_EQ(Mid("ABCDEFG", 6, 10), "FG");
    EXPECT_EQ(Mid("ABCDEFG", 8, 1), "");
    EXPECT_EQ(Mid("ABCDEFG", 3), "CDEFG");
    EXPECT_EQ(Left("ABC", 5), "ABC");
    EXPECT_EQ(Right("ABCDEF", 2), "EF");
    EXPECT_EQ(Right("AB", 5), "AB");
}

TEST(TextHelpers, CharCodeIsUnsignedAndPositionsBeyondTheTextThrow) {
    // The degree sign is a byte above 127, so reading it as 176 rather than a negative number
    // shows CharCodeAt returns the byte unsigned. Position 0, like any position past the end,
    // throws.
    const std::string text = std::string("a") + kDegreeSign;
    EXPECT_EQ(CharCodeAt(text, 1), 'a');
    EXPECT_EQ(CharCodeAt(text, 2), 176);
    EXPECT_THROW(CharCodeAt(text, 3), std::out_of_range);
    EXPECT_THROW(CharCodeAt(text, 0), std::out_of_range);
}

TEST(TextHelpers, JoinCrLfWithAndWithoutTrailingLineEnd) {
    // An empty element still adds its own CRLF, giving two between "a" and "b". The flag only adds
    // one line end after the last element. TrimBlanks strips spaces and tabs at both ends but
    // keeps the inner space.
    EXPECT_EQ(JoinCrLf({"a", "", "b"}), "a\r\n\r\nb");
    EXPECT_EQ(JoinCrLf({"a", "b"}, true), "a\r\nb\r\n");
    EXPECT_EQ(TrimBlanks(" \t x y\t "), "x y");
}

} // namespace
} // namespace kv
