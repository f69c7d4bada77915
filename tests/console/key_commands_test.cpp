// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/key_commands.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace kv {
namespace {

// Records each text handed to it, in order, so a test can count the sends and read each one.
class RecordingSink : public KeyCommandSink {
  public:
    void SendKeyCommand(std::string_view text) override { sent.emplace_back(text); }
    std::vector<std::string> sent;
};

// One row per operation: its name for failure messages, a pointer to the no-argument KeyCommands
// member that sends, and the text that send must be.
struct CommandCase {
    const char* operation;
    void (KeyCommands::*send)();
    std::string expected;
};

// Every programmer key and one-key function, with the single character the ECU expects.
const CommandCase kCommandCases[] = {
    {"SendUp", &KeyCommands::SendUp, "A"},
    {"SendDown", &KeyCommands::SendDown, "B"},
    {"SendLeft", &KeyCommands::SendLeft, "D"},
    {"SendRight", &KeyCommands::SendRight, "C"},
    {"SendMode", &KeyCommands::SendMode, "p"},
    {"SendSpace", &KeyCommands::SendSpace, " "},
    {"SendIgnition", &KeyCommands::SendIgnition, "i"},
    {"SendPageUp", &KeyCommands::SendPageUp, ","},
    {"SendPageDown", &KeyCommands::SendPageDown, "."},
    {"SendFastUp", &KeyCommands::SendFastUp, "="},
    {"SendFastDown", &KeyCommands::SendFastDown, "-"},
    {"SendTempMaps", &KeyCommands::SendTempMaps, "w"},
    {"SendAccelPump", &KeyCommands::SendAccelPump, "a"},
    {"SendOptions", &KeyCommands::SendOptions, "o"},
    {"SendAux", &KeyCommands::SendAux, "x"},
    {"SendMainScreen", &KeyCommands::SendMainScreen, "M"},
    {"SendFuelTables", &KeyCommands::SendFuelTables, "t"},
    {"SendCopy", &KeyCommands::SendCopy, "+"},
    {"SendInsert", &KeyCommands::SendInsert, "c"},
    {"SendFuel", &KeyCommands::SendFuel, "f"},
    {"SendData", &KeyCommands::SendData, "d"},
    {"SendEcuSetup", &KeyCommands::SendEcuSetup, "e"},
    {"SendSetup", &KeyCommands::SendSetup, "s"},
    {"SendTab", &KeyCommands::SendTab, std::string(1, '\t')},
    {"SendR", &KeyCommands::SendR, "R"},
    {"SendLogRequest", &KeyCommands::SendLogRequest, "~"},
    {"SendDelete", &KeyCommands::SendDelete, std::string(1, '\x7F')},
};

// Each case gets a new sink and a new KeyCommands, so each operation is seen alone: exactly one
// send, of exactly its text.
TEST(KeyCommands, EachOperationSendsItsOneCharacterOnce) {
    for (const CommandCase& c : kCommandCases) {
        SCOPED_TRACE(c.operation);
        RecordingSink sink;
        KeyCommands commands(sink);
        (commands.*c.send)();
        ASSERT_EQ(sink.sent.size(), 1u);
        EXPECT_EQ(sink.sent.front(), c.expected);
    }
}

// Runs every operation and collects what it sent. insert's second member is false when the text is
// already in the set, so the later operation of a clashing pair is the one named.
TEST(KeyCommands, NoTwoOperationsShareACharacter) {
    // What the operations really send, not what this test expects them to.
    std::set<std::string> characters;
    for (const CommandCase& c : kCommandCases) {
        RecordingSink sink;
        KeyCommands commands(sink);
        (commands.*c.send)();
        ASSERT_EQ(sink.sent.size(), 1u) << c.operation;
        EXPECT_TRUE(characters.insert(sink.sent.front()).second)
            << c.operation << " sends what another operation sends";
    }
    // 27 is the number of rows in kCommandCases. Since every insert must be new, the set size
    // equals the row count, and a row added without changing this number fails here.
    EXPECT_EQ(characters.size(), 27u);
}

} // namespace
} // namespace kv
