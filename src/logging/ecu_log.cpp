// SPDX-License-Identifier: GPL-3.0-or-later
#include "logging/ecu_log.h"

#include "core/numeric.h"
#include "core/text.h"
#include "formats/log_scan.h"
#include "link/data_frame_decoder.h"

#include <array>

namespace kv {

namespace {

// Field positions of an ECU log record line (1-based, position 1 is the "#").
struct EcuLogSpan {
    std::size_t start;
    std::size_t width;
};
// Start is 1-based and width counts characters: {2, 2} covers positions 2 and 3, and kAfr {23, 4}
// covers positions 23 to 26.
constexpr EcuLogSpan kRpmByte{2, 2};
constexpr EcuLogSpan kLoad{9, 3};
constexpr EcuLogSpan kTiming{12, 3};
constexpr EcuLogSpan kTps{15, 2};
constexpr EcuLogSpan kWater{17, 3};
constexpr EcuLogSpan kAir{20, 3};
constexpr EcuLogSpan kAfr{23, 4};
constexpr EcuLogSpan kBatteryByte{27, 2};
constexpr EcuLogSpan kInjectorByte{29, 2};
constexpr std::size_t kStatusAPosition = 33;
constexpr std::size_t kStatusBPosition = 34;
constexpr std::size_t kFaultsPosition = 35;

bool BitSet(int byte, int bit) {
    return (byte >> bit & 1) != 0;
}

// A field of the line; positions past its end read as empty.
std::string Field(std::string_view line, EcuLogSpan span) {
    return Mid(line, span.start, span.width);
}

// The character code at a position; 0 past the end of a short line.
int CodeAt(std::string_view line, std::size_t pos) {
    // For a position of 1 or more, the character exists when pos <= size. For a 33-character line,
    // status A at position 33 is read, and status B at position 34 gives 0.
    return pos <= line.size() ? static_cast<unsigned char>(line[pos - 1]) : 0;
}

std::string LoadField(std::string_view line) {
    std::string load = Field(line, kLoad);
    // The unit comes from the field's value rounded to an integer. A load of "  5" becomes "
    // 5psi", while "  0" becomes "  0 Hg".
    load += RoundToInt16(NumericValue(load)) >= 1 ? "psi" : " Hg";
    return load;
}

} // namespace

// Every rule is checked in order, and each match overwrites the word. With statusA = 10 (bits 1
// and 3), IDLE matches first, then Maxduty replaces it.
std::string EcuLogStatusWord(int statusA, int statusB) {
    std::string word = ".";
    for (const EcuStatusRule& rule : kEcuStatusRules) {
        if (BitSet(rule.byte == EcuStatusByte::A ? statusA : statusB, rule.bit)) {
            word = rule.word;
        }
    }
    return word;
}

LogRecordTexts EcuLogRecordTexts(std::string_view line) {
    const std::string degree(1, kDegreeSign);
    // Both status bytes are read once. Bit 0 of A also picks the injector unit, "sT" when set and
    // "mS" otherwise.
    const int statusA = CodeAt(line, kStatusAPosition);
    const int statusB = CodeAt(line, kStatusBPosition);
    // The texts come in this order: RPM, load, throttle, timing, injector, water, air, battery,
    // air/fuel, two "." fields, status word and sensor fault.
    return {
        DecodeRpmByte(Field(line, kRpmByte)),
        LoadField(line),
        std::string(" ").append(Field(line, kTps)).append("%"),
        Field(line, kTiming) + degree,
        DecodeScaledByte(Field(line, kInjectorByte)) + (BitSet(statusA, 0) ? "sT" : "mS"),
        Field(line, kWater) + degree + "c",
        Field(line, kAir) + degree + "c",
        DecodeNibbleDecimal(Field(line, kBatteryByte)) + "v",
        Field(line, kAfr),
        ".",
        ".",
        EcuLogStatusWord(statusA, statusB),
        DecodeFaultName(CodeAt(line, kFaultsPosition)),
    };
}

std::string DecodeEcuLog(std::string_view ecuLogText, const DateTime& now) {
    std::string log = BuildLogHeader(LogRecorder::EcuLog, now);
    int number = 0;
    // A returned position of 0 ends the loop. Otherwise that position is where the next search
    // starts, and pre-increment numbers the records 1, 2, 3 and so on.
    for (LogRecordMatch record = NextLogRecord(ecuLogText, 0); record.position != 0;
         record = NextLogRecord(ecuLogText, record.position)) {
        log += FormatLogRecord(++number, EcuLogRecordTexts(record.line));
    }
    return log;
}

} // namespace kv
