// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/frame_builder.h"

#include "core/numeric.h"
#include "sim/field_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace kv::sim {

namespace {

// What the low hexadecimal digit adds, in hundredths of the high digit's unit.
constexpr std::array<int, 16> kFractionSteps = {0,  6,  12, 18, 25, 32, 38, 44,
                                                50, 56, 62, 68, 75, 82, 88, 95};

// The byte whose high digit is `whole` and whose low digit's fraction step is nearest.
int NibbleByte(double value) {
    // The clamp keeps the whole part in one hexadecimal digit; 15.95 is the last step of digit F.
    value = std::clamp(value, 0.0, 15.95);
    int high = static_cast<int>(value);
    // Worked example: 2.5 gives high 2 and 50 hundredths, which match step 8, so the byte is 0x28.
    // Likewise 0.95 gives 0x0F.
    const double hundredths = (value - high) * 100;
    int low = 0;
    // Picks the step nearest the fraction. The comparison is strict, so on a tie the lower digit
    // wins.
    for (int d = 1; d < 16; ++d) {
        if (std::abs(kFractionSteps[d] - hundredths) < std::abs(kFractionSteps[low] - hundredths)) {
            low = d;
        }
    }
    // Past the last step the next whole number is nearer.
    if (high < 15 && 100 - hundredths < std::abs(kFractionSteps[low] - hundredths)) {
        ++high;
        low = 0;
    }
    return 16 * high + low;
}

char FlagChar(int byte) {
    // The clamp keeps every flag byte at 32 or above, out of the control codes, which include SOH
    // to EOT.
    return static_cast<char>(std::clamp(byte, 32, 255));
}

} // namespace

std::string HexPair(int byte) {
    char buffer[4];
    // After the clamp, "%02X" always gives two digits, and the 4-byte buffer holds "FF" plus its
    // terminator.
    std::snprintf(buffer, sizeof buffer, "%02X", std::clamp(byte, 0, 255));
    return buffer;
}

std::string EncodeRpm(int rpm) {
    // RPM is converted to thousands before encoding: 2500 becomes 2.5, which encodes as "28".
    return HexPair(NibbleByte(rpm / 1000.0));
}

int BatteryByte(double volts) {
    return NibbleByte(volts);
}

int ScaledByte(double value) {
    // Example: 2.5 times 21 is 52.5, which lround makes 53. Values above about 12.14 clamp to 255.
    return std::clamp(static_cast<int>(std::lround(value * 21)), 0, 255);
}

std::string AfrField(double afr) {
    // Clamping to 0..99.9 keeps the one-decimal text to at most four characters, so FitRight only
    // pads.
    return FitRight(FixedDecimal(std::clamp(afr, 0.0, 99.9), 1), 4);
}

char PointChar(int point) {
    // 47 + 1 is '0' and 47 + 16 is '?'. The clamp keeps screen points inside 1..16.
    return static_cast<char>(47 + std::clamp(point, 1, 16));
}

char LivePointChar(int point) {
    return static_cast<char>(47 + std::clamp(point, 1, kHighestLivePoint));
}

// Each append fills the fixed positions noted beside it. Order is significant: a receiver reads
// fields by position, not by separator.
std::string BuildFrameBody(const FrameFields& f) {
    std::string body;
    body.reserve(kFrameBodyLength);
    body += f.ecuType;                                     // 1
    body += PointChar(f.screenRef);                        // 2
    body += PointChar(f.screenPage);                       // 3
    body += f.pageLetter;                                  // 4
    body += FitLeft(f.line1, 16);                          // 5-20
    body += FitLeft(f.line2, 9);                           // 21-29
    body += FitLeft(f.value, 7);                           // 30-36
    body += FlagChar(f.faults);                            // 37
    body += HexPair(f.injectorByte);                       // 38-39
    body += EncodeRpm(f.rpm);                              // 40-41
    // Clamping to -99..99 keeps load to a sign place and two digits, so -99 gives "-99".
    body += SignedField(std::clamp(f.load, -99, 99), 3);   // 42-44
    body += TwoDigits(f.timing);                           // 45-46
    body += TwoDigits(f.tps);                              // 47-48
    // Temperatures may reach 999. Up to 99 they get a sign place; 100..999 use all three places,
    // as in "105".
    body += SignedField(std::clamp(f.water, -99, 999), 3); // 49-51
    body += SignedField(std::clamp(f.air, -99, 999), 3);   // 52-54
    body += AfrField(f.afr);                               // 55-58
    body += HexPair(BatteryByte(f.battery));               // 59-60
    body += HexPair(f.auxPortByte);                        // 61-62
    body += HexPair(f.auxInjByte);                         // 63-64
    body += HexPair(f.pwmByte);                            // 65-66
    body += HexPair(f.auxAirByte);                         // 67-68
    body += LivePointChar(f.liveRef);                      // 69
    body += LivePointChar(f.livePage);                     // 70
    body += ' ';                                           // 71, not used
    // status is a std::array of 6, so this loop always adds exactly six characters.
    for (int byte : f.status) {                            // 72-77
        body += FlagChar(byte);
    }
    body += ' '; // 78, not used but always sent
    // Guards the fixed positions: any part that grows or shrinks throws here instead of shifting
    // every later field.
    if (body.size() != kFrameBodyLength) {
        throw std::logic_error("frame body is not 78 characters");
    }
    return body;
}

std::string WrapFrame(std::string_view body, const std::optional<std::string>& block) {
    std::string frame;
    // Reserves SOH, the body and EOT, plus STX, the block and ETX when a block is present.
    frame.reserve(body.size() + (block ? block->size() + 2 : 0) + 2);
    frame += kSoh;
    frame += body;
    // A present but empty block still gets its STX ETX pair; only nullopt leaves the pair out.
    if (block) {
        frame += kStx;
        frame += *block;
        frame += kEtx;
    }
    frame += kEot;
    return frame;
}

} // namespace kv::sim
