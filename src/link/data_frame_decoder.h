// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decoding a complete data frame into LiveValues, with the small converters the frame's
// hexadecimal and coded fields need. Positions are 1-based positions in LastDataFrame.

#include "link/live_values.h"

#include <string>
#include <string_view>

namespace kv {

// Decodes `frame` (LastDataFrame: at least 78 characters before its EOT) into `live`,
// all fields from ScreenValue on. Throws std::out_of_range for a frame that is too short.
void DecodeDataFrame(std::string_view frame, LiveValues& live);

// One hexadecimal digit ("0".."9", upper-case "A".."F") to its value as decimal text
// ("0".."15"); any other character is digit 0. `fraction` gets the digit's fraction text.
struct HexDigit {
    std::string value;    // "0".."15"
    std::string fraction; // "00", "06", ... "95"
    int number = 0;
};
HexDigit DecodeHexDigit(char digit);

// (16 * high + low) / 21 formatted "#0.00": "FF" -> "12.14", "00" -> "0.00".
std::string DecodeScaledByte(std::string_view pair);
// High digit value, ".", fraction of the low digit: "C8" -> "12.50".
std::string DecodeNibbleDecimal(std::string_view pair);
// High digit value, fraction of the low digit, "0": "28" -> "2500", "0F" -> "0950".
std::string DecodeRpmByte(std::string_view pair);
// The name of the faulty sensor, "." when none; with several faults the first of
// RPM, MAP, TPS, WAT, BAT, AIR that is set.
std::string DecodeFaultName(int faults);

} // namespace kv
