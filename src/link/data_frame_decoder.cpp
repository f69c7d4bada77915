// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/data_frame_decoder.h"

#include "core/numeric.h"
#include "core/text.h"

#include <array>
#include <utility>

namespace kv {

namespace {

// Fraction text of each hexadecimal digit: close to, but not exactly, sixteenths in hundredths.
constexpr std::array<const char*, 16> kHexFractions = {
    "00", "06", "12", "18", "25", "32", "38", "44", "50", "56", "62", "68", "75", "82", "88", "95"};

int HexDigitNumber(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return 0; // lower case and everything else count as 0
}

bool BitSet(int byte, int bit) {
    return (byte >> bit & 1) != 0;
}

// The character code at `pos` minus 47: "0" is 1, "?" is 16.
int CodeMinus47(std::string_view frame, std::size_t pos) {
    return CharCodeAt(frame, pos) - 47;
}

// A field of the frame; the caller has checked that the frame reaches position 77.
std::string Field(std::string_view frame, std::size_t pos, std::size_t width) {
    return std::string(frame.substr(pos - 1, width));
}

std::string StatusWordOf(const LiveValues& v, bool& tpsCalMode) {
    std::string word = ".";
    if (BitSet(v.StatusE, 5)) {
        if (BitSet(v.StatusC, 1)) {
            word = "RPMcrs";
        }
        if (BitSet(v.StatusC, 0)) {
            word = "RPMwot";
        }
    }
    tpsCalMode = false;
    if (BitSet(v.StatusA, 3)) {
        if (BitSet(v.StatusF, 5)) {
            word = "IDLE";
        } else {
            word = "TPS_Cal";
            tpsCalMode = true;
        }
    }
    if (NumericValue(v.ScreenValue) == 0.0) {
        word = v.ScreenValue;
    }
    if (BitSet(v.StatusD, 0)) {
        word = "TIM_LOCK";
    }
    return word;
}

} // namespace

HexDigit DecodeHexDigit(char digit) {
    const int n = HexDigitNumber(digit);
    return HexDigit{std::to_string(n), kHexFractions[static_cast<std::size_t>(n)], n};
}

namespace {

// The two digits of a pair, high first; a missing digit counts as 0.
std::pair<int, int> PairDigits(std::string_view pair) {
    return {HexDigitNumber(pair.size() > 0 ? pair[0] : '0'),
            HexDigitNumber(pair.size() > 1 ? pair[1] : '0')};
}

// The value of a digit (0..15) as decimal text, appended.
void AppendDigitValue(std::string& text, int n) {
    if (n >= 10) {
        text += '1';
        n -= 10;
    }
    text += static_cast<char>('0' + n);
}

} // namespace

std::string DecodeScaledByte(std::string_view pair) {
    const auto [high, low] = PairDigits(pair);
    // In whole hundredths: a quotient by 21 never falls on a half hundredth, so plain
    // rounding gives what the "#0.00" picture would.
    const int hundredths = ((16 * high + low) * 200 + 21) / 42;
    std::string text;
    const int whole = hundredths / 100;
    if (whole >= 10) {
        text += static_cast<char>('0' + whole / 10);
    }
    text += static_cast<char>('0' + whole % 10);
    text += '.';
    text += static_cast<char>('0' + hundredths % 100 / 10);
    text += static_cast<char>('0' + hundredths % 10);
    return text;
}

std::string DecodeNibbleDecimal(std::string_view pair) {
    const auto [high, low] = PairDigits(pair);
    std::string text;
    AppendDigitValue(text, high);
    text += '.';
    text += kHexFractions[static_cast<std::size_t>(low)];
    return text;
}

std::string DecodeRpmByte(std::string_view pair) {
    const auto [high, low] = PairDigits(pair);
    std::string text;
    AppendDigitValue(text, high);
    text += kHexFractions[static_cast<std::size_t>(low)];
    text += '0';
    return text;
}

std::string DecodeFaultName(int faults) {
    // Later rules override earlier ones, so the order gives the priority.
    static constexpr std::array<std::pair<int, const char*>, 6> kRules = {
        {{4, "AIR"}, {5, "BAT"}, {3, "WAT"}, {2, "TPS"}, {0, "MAP"}, {1, "RPM"}}};
    std::string name = ".";
    for (const auto& [bit, text] : kRules) {
        if (BitSet(faults, bit)) {
            name = text;
        }
    }
    return name;
}

void DecodeDataFrame(std::string_view frame, LiveValues& v) {
    // Every position up to 77 must exist; the receiver only passes complete frames.
    CharCodeAt(frame, 77);

    v.ScreenValue = Field(frame, 30, 7);
    v.SensorFaults = CharCodeAt(frame, 37);
    v.InjectorText = DecodeScaledByte(Field(frame, 38, 2));

    v.RpmText = DecodeRpmByte(Field(frame, 40, 2));
    v.Rpm = IntegerValue(v.RpmText);

    v.LoadText = Field(frame, 42, 3);
    v.Load = IntegerValue(v.LoadText);
    v.LoadText += v.Load > 0 ? "psi" : " Hg";

    v.TimingText = Field(frame, 45, 2);
    v.Timing = IntegerValue(v.TimingText);
    v.TpsText = Field(frame, 47, 2);
    v.Tps = IntegerValue(v.TpsText);
    v.WaterTempText = Field(frame, 49, 3);
    v.WaterTemp = IntegerValue(v.WaterTempText);
    v.AirTempText = Field(frame, 52, 3);
    v.AirTemp = IntegerValue(v.AirTempText);

    v.AfrText = Field(frame, 55, 4);
    v.AfrNumber = NumberText(v.AfrText);

    v.BatteryText = DecodeNibbleDecimal(Field(frame, 59, 2));
    v.BatteryCopy = v.BatteryText;

    v.AuxPortText = DecodeScaledByte(Field(frame, 61, 2));
    v.AuxInjText = DecodeScaledByte(Field(frame, 63, 2));
    v.PwmText = DecodeScaledByte(Field(frame, 65, 2));
    v.AuxAirText = DecodeScaledByte(Field(frame, 67, 2));

    // The live point and page number the REFs panel and the grids index by: a character below
    // "0" would give 0 or less, which indexes nothing, so it is read as 1 like one above 16.
    const auto inRange = [](int point) { return point >= 1 && point <= 16; };
    const int liveRef = CodeMinus47(frame, 69);
    v.LiveRefText = inRange(liveRef) ? std::to_string(liveRef) : "1";
    v.LiveRef = IntegerValue(v.LiveRefText);

    const int livePage = CodeMinus47(frame, 70);
    v.LivePageText = std::to_string(livePage); // shown as sent, not brought into range
    v.LivePage = static_cast<std::int16_t>(inRange(livePage) ? livePage : 1);

    v.StatusA = CharCodeAt(frame, 72);
    v.StatusB = CharCodeAt(frame, 73);
    v.StatusC = CharCodeAt(frame, 74);
    v.StatusD = CharCodeAt(frame, 75);
    v.StatusE = CharCodeAt(frame, 76);
    v.StatusF = CharCodeAt(frame, 77);

    v.SecOn = BitSet(v.StatusA, 0);
    v.InjectorText += v.SecOn ? "sT" : "mS";

    v.StatusWord = StatusWordOf(v, v.TpsCalMode);

    v.AuxStatusText = "";
    v.AuxOutOn = BitSet(v.StatusF, 2);
    v.FanOn = BitSet(v.StatusF, 1);
    v.AuxInputOn = BitSet(v.StatusF, 0);
    if (v.AuxOutOn) {
        v.AuxStatusText = "AuxOUT";
    }
    if (v.FanOn) {
        v.AuxStatusText = "Fan ON";
    }
    if (v.AuxInputOn) {
        v.AuxStatusText = "AuxINP";
    }

    v.SensorFaultText = DecodeFaultName(v.SensorFaults);
}

} // namespace kv
