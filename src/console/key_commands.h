// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programmer's key commands: one character per key or one-key function, sent through the
// one operation that writes key commands to the ECU.

#include <string_view>

namespace kv {

// Whoever writes key commands to the port (the main window's SendKeyCommand).
class KeyCommandSink {
  public:
    // The virtual destructor lets an implementation be deleted through a KeyCommandSink pointer.
    virtual ~KeyCommandSink() = default;
    // Receives the text of exactly one command per call, as given.
    virtual void SendKeyCommand(std::string_view text) = 0;
};

// The command characters.
namespace command {
// Upper and lower case are distinct commands here (kUp is "A" while kAccelPump is "a"), so a
// change of case changes what is sent.
inline constexpr std::string_view kUp = "A";
inline constexpr std::string_view kDown = "B";
inline constexpr std::string_view kLeft = "D";
inline constexpr std::string_view kRight = "C";
inline constexpr std::string_view kMode = "p";
inline constexpr std::string_view kSpace = " ";
inline constexpr std::string_view kIgnition = "i";
inline constexpr std::string_view kPageUp = ",";
inline constexpr std::string_view kPageDown = ".";
inline constexpr std::string_view kFastUp = "=";
inline constexpr std::string_view kFastDown = "-";
inline constexpr std::string_view kTempMaps = "w";
inline constexpr std::string_view kAccelPump = "a";
inline constexpr std::string_view kOptions = "o";
inline constexpr std::string_view kAux = "x";
inline constexpr std::string_view kMainScreen = "M";
inline constexpr std::string_view kFuelTables = "t";
inline constexpr std::string_view kCopy = "+";
inline constexpr std::string_view kInsert = "c";
inline constexpr std::string_view kFuel = "f";
inline constexpr std::string_view kData = "d";
inline constexpr std::string_view kEcuSetup = "e";
inline constexpr std::string_view kSetup = "s";
inline constexpr std::string_view kTab = "\t";
// Bound to F11 in the key table.
inline constexpr std::string_view kR = "R";
// Bound to F12 in the key table.
inline constexpr std::string_view kLogRequest = "~";
inline constexpr std::string_view kDelete = "\x7F";
} // namespace command

// One operation per command character; each sends its character and does nothing else.
class KeyCommands {
  public:
    // Holds only a reference, so the sink must outlive this object.
    explicit KeyCommands(KeyCommandSink& sink) : sink_(sink) {}

    // The key table and the pad table store pointers to these members, so renaming, removing or
    // changing the signature of any of them breaks those tables at compile time.
    void SendUp() { sink_.SendKeyCommand(command::kUp); }
    void SendDown() { sink_.SendKeyCommand(command::kDown); }
    void SendLeft() { sink_.SendKeyCommand(command::kLeft); }
    void SendRight() { sink_.SendKeyCommand(command::kRight); }
    void SendMode() { sink_.SendKeyCommand(command::kMode); }
    void SendSpace() { sink_.SendKeyCommand(command::kSpace); }
    void SendIgnition() { sink_.SendKeyCommand(command::kIgnition); }
    void SendPageUp() { sink_.SendKeyCommand(command::kPageUp); }
    void SendPageDown() { sink_.SendKeyCommand(command::kPageDown); }
    void SendFastUp() { sink_.SendKeyCommand(command::kFastUp); }
    void SendFastDown() { sink_.SendKeyCommand(command::kFastDown); }
    void SendTempMaps() { sink_.SendKeyCommand(command::kTempMaps); }
    void SendAccelPump() { sink_.SendKeyCommand(command::kAccelPump); }
    void SendOptions() { sink_.SendKeyCommand(command::kOptions); }
    void SendAux() { sink_.SendKeyCommand(command::kAux); }
    void SendMainScreen() { sink_.SendKeyCommand(command::kMainScreen); }
    void SendFuelTables() { sink_.SendKeyCommand(command::kFuelTables); }
    void SendCopy() { sink_.SendKeyCommand(command::kCopy); }
    void SendInsert() { sink_.SendKeyCommand(command::kInsert); }
    void SendFuel() { sink_.SendKeyCommand(command::kFuel); }
    void SendData() { sink_.SendKeyCommand(command::kData); }
    void SendEcuSetup() { sink_.SendKeyCommand(command::kEcuSetup); }
    void SendSetup() { sink_.SendKeyCommand(command::kSetup); }
    void SendTab() { sink_.SendKeyCommand(command::kTab); }
    void SendR() { sink_.SendKeyCommand(command::kR); }
    void SendLogRequest() { sink_.SendKeyCommand(command::kLogRequest); }
    void SendDelete() { sink_.SendKeyCommand(command::kDelete); }

  private:
    // Being a reference, this member makes the class not copy-assignable.
    KeyCommandSink& sink_;
};

} // namespace kv
