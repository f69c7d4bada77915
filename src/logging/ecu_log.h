// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ECU's own data log: the block the ECU sends on page "L" (EcuLogText) turned into an
// ordinary log text with the ECU title block, so the logger window can show, chart, save and
// play it like any other log.
//
// An ECU log record is "#", 34 characters at fixed 1-based positions and "'":
//   2-3 RPM byte (hex), 4-8 not used, 9-11 load, 12-14 timing, 15-16 throttle, 17-19 water,
//   20-22 air, 23-26 air/fuel, 27-28 battery byte (hex), 29-30 injector byte (hex),
//   31-32 not used, 33 status A, 34 status B, 35 sensor faults (character codes).
// A damaged line reads every position past its end as an empty text and a missing status or
// fault character as code 0; it still becomes one numbered record.

#include "core/date_format.h"
#include "formats/log_text.h"

#include <array>
#include <string>
#include <string_view>

namespace kv {

// The two status bytes of an ECU log record (the same bits arrive as StatusA and StatusB in
// every data frame).
enum class EcuStatusByte { A, B };

// A status bit and the word the ECU log shows for it.
struct EcuStatusRule {
    EcuStatusByte byte;
    int bit;
    const char* word;
};

// Later rules override earlier ones, so the last rule that applies gives the word.
inline constexpr std::array<EcuStatusRule, 8> kEcuStatusRules = {{
    {EcuStatusByte::A, 3, "IDLE"},
    {EcuStatusByte::B, 2, "DECEL"},
    {EcuStatusByte::B, 1, "Water_T"},
    {EcuStatusByte::B, 4, "BSTcut"},
    {EcuStatusByte::A, 4, "Pumps"},
    {EcuStatusByte::B, 5, "REVlim"},
    {EcuStatusByte::B, 3, "RPMcut"},
    {EcuStatusByte::A, 1, "Maxduty"},
}};

// The status word of an ECU log record from its status bytes A and B: "." when no rule
// applies; with several bits set, the first of Maxduty, RPMcut, REVlim, Pumps, BSTcut,
// Water_T, DECEL, IDLE that applies.
std::string EcuLogStatusWord(int statusA, int statusB);

// The 13 field texts (RPM .. Errors) of one ECU log record line: from its "#" up to, not
// including, its "'", as NextLogRecord returns it.
LogRecordTexts EcuLogRecordTexts(std::string_view line);

// The decoded log text for LogBuffer: the ECU title block dated `now`, then one record for
// each record of `ecuLogText` (EcuLogText), numbered from 1 in the order the ECU sent them.
// Anything before the first "#" (a heading) is passed over; an empty text gives the title
// block alone. Reads nothing else.
std::string DecodeEcuLog(std::string_view ecuLogText, const DateTime& now);

} // namespace kv
