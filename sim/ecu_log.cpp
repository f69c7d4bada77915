// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/ecu_log.h"

#include "sim/field_format.h"
#include "sim/frame_builder.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace kv::sim {

namespace {

// Keeps a status character within 64 to 127: 0 becomes '@' (64) and 200 becomes 127.
char FlagChar(int byte) {
    return static_cast<char>(std::clamp(byte, 64, 127));
}

} // namespace

std::string BuildEcuLogRecord(const EcuLogRecord& r) {
    std::string line = "#";
    line += EncodeRpm(r.rpm);                              // 2-3
    line += "00000";                                       // 4-8
    // Load and timing are clamped to -99…99 and temperatures to -99…999, so each fits its
    // 3-character signed field.
    line += SignedField(std::clamp(r.load, -99, 99), 3);   // 9-11
    line += SignedField(std::clamp(r.timing, -99, 99), 3); // 12-14
    line += TwoDigits(r.tps);                              // 15-16
    line += SignedField(std::clamp(r.water, -99, 999), 3); // 17-19
    line += SignedField(std::clamp(r.air, -99, 999), 3);   // 20-22
    line += AfrField(r.afr);                               // 23-26
    line += HexPair(BatteryByte(r.battery));               // 27-28
    line += HexPair(r.injectorByte);                       // 29-30
    line += "00";                                          // 31-32
    line += FlagChar(r.statusA);                           // 33
    line += FlagChar(r.statusB);                           // 34
    line += FlagChar(r.faults);                            // 35
    line += '\'';                                          // 36
    // Guards the fixed layout: any helper that returns a field of the wrong width makes the record
    // throw instead of shifting later positions.
    if (line.size() != kEcuLogRecordLength) {
        throw std::logic_error("ECU log record is not 36 characters");
    }
    return line;
}

std::string BuildEcuLogBlock(const std::vector<EcuLogRecord>& records) {
    if (records.empty()) {
        return {};
    }
    std::string block(kEcuLogHeading);
    // Each record takes 36 characters plus CR LF.
    block.reserve(block.size() + records.size() * (kEcuLogRecordLength + 2));
    for (const EcuLogRecord& record : records) {
        block += BuildEcuLogRecord(record);
        block += "\r\n";
    }
    return block;
}

std::string BuildDamagedEcuLogBlock(const std::vector<EcuLogRecord>& records) {
    if (records.empty()) {
        return {};
    }
    std::string block(kEcuLogHeading);
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::string line = BuildEcuLogRecord(records[i]);
        // The damage repeats with period ten, so records 3, 13, 23, … are cut, records 5, 15, …
        // lose their end, and so on.
        switch (i % 10) {
        case 3:
            // Keeps 20 characters and appends "'", giving a 21-character record that still ends
            // like one.
            line = line.substr(0, kDamagedCutLength) + "'";
            break;
        case 5:
            line.pop_back();
            break;
        case 7:
            // Zero-based positions 8 to 12 are the header's positions 9 to 13. For example, record
            // 7 at position 8 gets 128 + (259 + 88) % 128 = 219.
            for (std::size_t pos = 8; pos < 13; ++pos) {
                line[pos] = static_cast<char>(128 + (i * 37 + pos * 11) % 128);
            }
            break;
        case 9:
            // The stray line gets its own CR LF here and is then followed by the block's CR LF
            // below.
            line += "\r\n%&()*+,-./ stray <=>?@[\\]^_`{|}";
            break;
        default:
            break;
        }
        block += line;
        block += "\r\n";
    }
    return block;
}

} // namespace kv::sim
