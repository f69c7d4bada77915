// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A data frame as the ECU sends it: SOH, 78 characters at fixed positions (the programmer
// screen, the live values and six status bytes), an optional inner block STX ... ETX, and EOT.
// The inner block follows the 78 characters, so the frame's own positions are all on the
// wire before a long block starts.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kv::sim {

inline constexpr char kSoh = '\x01';
inline constexpr char kStx = '\x02';
inline constexpr char kEtx = '\x03';
inline constexpr char kEot = '\x04';
inline constexpr std::size_t kFrameBodyLength = 78;

// Status and fault bytes carry bit 6, so they are printable and never a control code.
inline constexpr int kFlagBase = 64;
// What a faulty ECU sends as the fault byte's base instead (--bare-fault-byte): bit 7, so the
// byte still stays clear of the control codes, but without the bit 6 that marks "no fault".
inline constexpr int kBareFaultBase = 128;

struct FrameFields {
    char ecuType = '0';
    int screenRef = 1;  // 1..16, sent as the character 47 + n
    int screenPage = 1; // 1..16
    char pageLetter = 'M';
    std::string line1; // 16 characters (positions 5..20)
    std::string line2; // 9 characters (21..29)
    std::string value; // 7 characters (30..36)
    int faults = kFlagBase;
    int injectorByte = 0; // milliseconds * 21
    int rpm = 0;
    int load = 0; // negative: vacuum in inches of mercury; positive: psi
    int timing = 0;
    int tps = 0;
    int water = 0;
    int air = 0;
    double afr = 14.7;
    double battery = 13.8;
    int auxPortByte = 0;
    int auxInjByte = 0;
    int pwmByte = 0;
    int auxAirByte = 0;
    int liveRef = 1;  // 1..16, or up to kHighestLivePoint from a faulty ECU
    int livePage = 1; // the same
    std::array<int, 6> status{kFlagBase, kFlagBase, kFlagBase, kFlagBase, kFlagBase, kFlagBase};
};

// The 78 characters between SOH and EOT (without an inner block).
std::string BuildFrameBody(const FrameFields& fields);
// SOH, the body, STX block ETX when there is a block, EOT.
std::string WrapFrame(std::string_view body, const std::optional<std::string>& block);

// Two upper-case hexadecimal digits of a byte (clamped to 0..255).
std::string HexPair(int byte);
// Engine speed as the ECU's RPM byte: thousands in the high digit, the low digit the nearest
// hundreds step of its table ("28" is 2500, "0F" 950); 15950 at most.
std::string EncodeRpm(int rpm);
// Battery volts as a byte: whole volts in the high digit, the nearest fraction step in the low.
int BatteryByte(double volts);
// A value the console reads as byte / 21 (injector and auxiliary outputs), 0..255.
int ScaledByte(double value);
// Air/fuel ratio in 4 characters: "14.7", " 9.8".
std::string AfrField(double afr);
// A point number 1..16 as the character the ECU sends for it ("0" is 1, "?" is 16).
char PointChar(int point);
// A live point as the character 47 + point, without the cap at 16: an ECU whose point counter
// ran past its breakpoints sends numbers up to 208 (the byte 255).
inline constexpr int kHighestLivePoint = 255 - 47;
char LivePointChar(int point);

} // namespace kv::sim
