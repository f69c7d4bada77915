// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/screen_fields.h"
#include "test_frame.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TestFrame;

TEST(TakeScreenFields, TakesTheProgrammerScreenOutOfTheFrame) {
    LiveValues v;
    const TestFrame frame = TestFrame().Set(1, "9").Set(2, "0?").Set(21, "Rpm   PG ");
    const ScreenLines lines = TakeScreenFields(frame.Text(), v);
    EXPECT_EQ(v.EcuType, "9");
    EXPECT_EQ(v.ScreenRef, 1);
    EXPECT_EQ(v.ScreenPage, 16);
    EXPECT_EQ(lines.line1, "IGN  R 4  =12.50");
    EXPECT_EQ(lines.line2, "Rpm   PG ");
    EXPECT_EQ(lines.value, "  12.50");
    EXPECT_EQ(v.ScreenModeTag, " PG");
    EXPECT_EQ(v.FunctionName, "IGN  ");
    EXPECT_EQ(v.ScreenEditMark, "=");
    EXPECT_EQ(v.ScreenCellValue, "12.50");
}

// The numbers in these two tests fit one rule, a character's code less that of '0', plus one: '0'
// gives ref 1, '?' gives page 16 and a blank gives ref -15.
TEST(TakeScreenFields, ABlankRefCharacterGivesMinusFifteen) {
    LiveValues v;
    TakeScreenFields(TestFrame().Set(2, " ").Text(), v);
    EXPECT_EQ(v.ScreenRef, -15);
}

} // namespace
} // namespace kv
