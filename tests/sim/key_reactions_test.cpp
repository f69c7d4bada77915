// SPDX-License-Identifier: GPL-3.0-or-later
// The ECU's answers to the programmer's keys, as the console sees them in the following frames.

#include "console_feed.h"
#include "core/numeric.h"
#include "sim/ecu_model.h"

#include <gtest/gtest.h>
#include <string>

namespace kv::sim {
namespace {

using test::ConsoleEnd;

constexpr char kDelete = '\x7F';

// A greeted ECU whose frames all go to the console's receiver.
class KeyFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        model.HandleKey('*');
        Drain();
        blockLetters.clear();
    }

    // Sends the frames the ECU has to send now, waiting out a save, plus one more frame.
    void Drain() {
        for (int guard = 0; guard < 20; ++guard) {
            auto frame = model.NextFrame();
            if (!frame) {
                ASSERT_TRUE(model.Saving()) << "the ECU fell silent";
                model.Advance(kSavingSeconds);
                continue;
            }
            if (const auto stx = frame->find('\x02'); stx != std::string::npos) {
                blockLetters += (*frame)[4];
                lastBlock = frame->substr(stx + 1, frame->find('\x03') - stx - 1);
            }
            console.Feed(*frame);
            if (model.PendingBlocks().empty() && !model.Saving()) {
                return;
            }
        }
        FAIL() << "the ECU keeps sending blocks";
    }

    void Press(const std::string& keys) {
        for (char key : keys) {
            model.HandleKey(key);
            Drain();
        }
    }

    const LiveValues& Live() const { return console.Live(); }

    EcuModel model;
    ConsoleEnd console;
    std::string blockLetters; // page letter of every inner block sent since SetUp
    std::string lastBlock;
};

struct KeyCase {
    const char* keys;
    char page;
    EcuMode mode;
    int ref;
    int screenPage;
    const char* blocks;  // page letters of the inner blocks the keys brought
    int lastBlockLength; // 16 fields of 3, 5 or 6 characters; 0 empty; 1280 a map dump
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    return out << '"' << c.keys << '"';
}

class KeyReactions : public KeyFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyReactions, PageModeCursorAndBlocksFollowTheKeys) {
    const KeyCase& c = GetParam();
    Press(c.keys);
    EXPECT_EQ(Live().PageLetter, std::string(1, c.page));
    EXPECT_EQ(Live().ScreenModeTag, c.mode == EcuMode::Program ? " PG" : " VW");
    EXPECT_EQ(Live().ScreenRef, c.ref);
    EXPECT_EQ(Live().ScreenPage, c.screenPage);
    EXPECT_EQ(blockLetters, c.blocks);
    EXPECT_EQ(static_cast<int>(lastBlock.size()), c.lastBlockLength);
    EXPECT_EQ(model.PageLetter(), c.page);
    EXPECT_EQ(model.Mode(), c.mode);
}

constexpr EcuMode V = EcuMode::View;
constexpr EcuMode P = EcuMode::Program;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, KeyReactions, ::testing::Values(
    // Function keys open the first page of their group and send its REFs block.
    KeyCase{"i", 'i', V, 1, 1, "i", 48},     KeyCase{"f", 'R', V, 1, 1, "R", 48},
    KeyCase{"w", 'w', V, 1, 1, "w", 48},     KeyCase{"a", 'a', V, 1, 1, "a", 48},
    KeyCase{"x", 'X', V, 1, 1, "X", 96},     KeyCase{"o", 'O', V, 1, 1, "O", 96},
    KeyCase{"s", 'S', V, 1, 1, "S", 96},     KeyCase{"e", 'P', V, 1, 1, "P", 96},
    KeyCase{"t", 't', V, 1, 1, "t", 80},     KeyCase{"d", 'D', V, 1, 1, "D", 0},
    KeyCase{"iM", 'M', V, 1, 1, "iM", 0},
    // Up and down step through the group, round at its ends; one-page groups stay.
    KeyCase{"iB", 'm', V, 1, 1, "im", 48},   KeyCase{"iBB", 'g', V, 1, 1, "img", 48},
    KeyCase{"iBBB", 'i', V, 1, 1, "imgi", 48}, KeyCase{"iA", 'g', V, 1, 1, "ig", 48},
    KeyCase{"fB", 'r', V, 1, 1, "Rr", 48},   KeyCase{"wBBB", 'A', V, 1, 1, "wWCA", 48},
    KeyCase{"aB", 'U', V, 1, 1, "aU", 80},   KeyCase{"xB", 'B', V, 1, 1, "XB", 80},
    KeyCase{"xBB", 'J', V, 1, 1, "XBJ", 80}, KeyCase{"oB", 'I', V, 1, 1, "OI", 96},
    KeyCase{"sB", 'S', V, 1, 1, "S", 96},
    // Left and right move between REFs points, 1 to 16, without a new block.
    KeyCase{"iCCC", 'i', V, 4, 1, "i", 48},  KeyCase{"iCCCD", 'i', V, 3, 1, "i", 48},
    KeyCase{"iD", 'i', V, 1, 1, "i", 48},
    KeyCase{"iCCCCCCCCCCCCCCCCCCCC", 'i', V, 16, 1, "i", 48},
    KeyCase{"iCCB", 'm', V, 3, 1, "im", 48},
    // "p" switches modes on pages with values only; in programming mode up and down adjust.
    KeyCase{"ip", 'i', P, 1, 1, "i", 48},    KeyCase{"ipp", 'i', V, 1, 1, "i", 48},
    KeyCase{"ipB", 'i', P, 1, 1, "i", 48},   KeyCase{"Mp", 'M', V, 1, 1, "M", 0},
    KeyCase{"dp", 'D', V, 1, 1, "D", 0},
    // "," and "." change the map page in programming mode only, sending the new row.
    KeyCase{"tp..", 't', P, 1, 3, "ttt", 80}, KeyCase{"t..", 't', V, 1, 1, "t", 80},
    KeyCase{"tp,", 't', P, 1, 1, "t", 80},   KeyCase{"ip.", 'i', P, 1, 1, "i", 48},
    // A function key in programming mode returns to view mode, storing changes first.
    KeyCase{"ip=f", 'R', V, 1, 1, "iR", 48},
    // Map dumps: a frame on page "Z" or "z" carrying 1280 characters; the page stays.
    KeyCase{"z", 'z', V, 1, 1, "z", 1280},   KeyCase{"Z", 'Z', V, 1, 1, "Z", 1280},
    KeyCase{"zBB", 'z', V, 1, 3, "z", 1280}, KeyCase{"tZ", 'Z', V, 1, 1, "tZ", 1280},
    // Keys without a meaning for the ECU change nothing.
    KeyCase{"i\tR#", 'i', V, 1, 1, "i", 48}
));
// clang-format on

struct ValueCase {
    const char* keys; // pressed on page "i", REFs point 1 (12 degrees)
    int expected;
};

class ValueKeys : public KeyFixture, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueKeys, ChangeTheValueUnderTheCursorInProgrammingModeOnly) {
    Press(std::string("i") + GetParam().keys);
    EXPECT_EQ(model.Tables().Refs('i')[0], GetParam().expected);
    EXPECT_EQ(NumericValue(Live().ScreenCellValue), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ValueKeys,
                         ::testing::Values(ValueCase{"p=", 17}, ValueCase{"p-", 7},
                                           ValueCase{"pA", 13}, ValueCase{"pB", 11},
                                           ValueCase{"=", 12}, ValueCase{"-", 12},
                                           ValueCase{"p===========", 50}, ValueCase{"p------", 0},
                                           ValueCase{"p=p=", 17}));

TEST_F(KeyFixture, ProgrammedPointShowsOnTheScreenAndInTheRefsAfterSaving) {
    Press("iCCpAAA"); // point 3: 16 + 3
    EXPECT_EQ(Live().ScreenCellValue, "   19");
    EXPECT_EQ(Live().LiveRef, 3) << "the point being programmed is reported as live";
    Press("p");
    EXPECT_EQ(lastBlock.substr(6, 3), " 19") << "the stored REFs go out again";
}

TEST_F(KeyFixture, DeleteClearsAMapCellInProgrammingMode) {
    Press("tCp");
    Press(std::string(1, kDelete));
    EXPECT_EQ(Live().ScreenEditMark, "=");
    EXPECT_EQ(Live().ScreenCellValue, "--.--");
    EXPECT_TRUE(model.Tables().Cell(1, 2).cleared);
    Press("Z");
    EXPECT_EQ(lastBlock.substr(5, 5), "=----") << "the dump marks the cell as having no value";
    EXPECT_EQ(lastBlock[0], ' ');
}

TEST_F(KeyFixture, DeleteDoesNothingInViewModeOrOnACurve) {
    Press(std::string("t") + kDelete);
    EXPECT_FALSE(model.Tables().Cell(1, 1).cleared);
    EXPECT_EQ(Live().ScreenEditMark, " ");
    Press(std::string("ip") + kDelete);
    EXPECT_EQ(model.Tables().Refs('i')[0], 12);
    EXPECT_EQ(Live().ScreenEditMark, " ");
}

TEST_F(KeyFixture, AdjustingAClearedCellGivesItAValueAgain) {
    Press(std::string("tp") + kDelete + "=");
    EXPECT_FALSE(model.Tables().Cell(1, 1).cleared);
    EXPECT_EQ(Live().ScreenCellValue, "01.45"); // 1.20 ms + 0.25
}

TEST_F(KeyFixture, InsertThenCopyPutsTheRememberedValueOnAnotherPoint) {
    Press("iCCc"); // remembers point 3 (16)
    Press("DDp+");
    EXPECT_EQ(model.Tables().Refs('i')[0], 16);
    EXPECT_EQ(NumericValue(Live().ScreenCellValue), 16);
}

TEST_F(KeyFixture, CopyNeedsProgrammingModeAndAValueOfTheSameKind) {
    Press("iCc"
          "D+");
    EXPECT_EQ(model.Tables().Refs('i')[0], 12) << "view mode";
    Press("tp+");
    EXPECT_EQ(model.Tables().Cell(1, 1).value, 120) << "a degree value is no map cell";
}

TEST_F(KeyFixture, SpaceCapturesThePointTheEngineRunsAt) {
    model.Advance(34); // on the pull to high RPM
    Press("t ");
    const EngineOutputs out = model.Outputs();
    EXPECT_EQ(Live().ScreenRef, out.column);
    EXPECT_EQ(Live().ScreenPage, out.row);
    EXPECT_GT(out.row, 8);
}

TEST_F(KeyFixture, OnSettingsPagesTheLivePointAndOutputFollowTheCursor) {
    model.Advance(34); // the engine is far from its first breakpoints
    Press("xCC");
    EXPECT_EQ(Live().LiveRef, 3);
    EXPECT_EQ(NumericValue(Live().ScreenValue), model.Tables().Refs('X')[2]);
    Press("i");
    EXPECT_EQ(Live().LiveRef, model.Outputs().row) << "curves follow the engine again";
}

TEST_F(KeyFixture, ProgrammingTheMapRowChangesTheFuelTableBlock) {
    Press("tp.C==");
    EXPECT_EQ(model.Tables().Cell(2, 2).value, 120 + 45 + 12 + 50);
    Press(",.");
    // Row 2 went out again when the page came back: cell 2 reads 02.27.
    EXPECT_EQ(lastBlock.substr(5, 5), " 0227");
}

} // namespace
} // namespace kv::sim
