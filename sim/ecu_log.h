// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ECU's own data log: records of what the engine did, sent as one inner block on page "L".
// A record is "#", 34 characters at fixed positions and "'":
//   2-3 RPM byte (hex), 4-8 not used ("00000"), 9-11 load, 12-14 timing, 15-16 throttle,
//   17-19 water, 20-22 air, 23-26 air/fuel, 27-28 battery byte (hex), 29-30 injector byte
//   (hex), 31-32 not used ("00"), 33 status A, 34 status B, 35 sensor faults, 36 "'".

#include <string>
#include <vector>

namespace kv::sim {

inline constexpr std::size_t kEcuLogRecordLength = 36;
// The ECU starts its block with a heading line before the first record.
inline constexpr std::string_view kEcuLogHeading = "KORVADYNE ECU LOG\r\n";

struct EcuLogRecord {
    int rpm = 0;
    int load = 0;
    int timing = 0;
    int tps = 0;
    int water = 0;
    int air = 0;
    double afr = 14.7;
    double battery = 13.8;
    int injectorByte = 0;
    int statusA = 64;
    int statusB = 64;
    int faults = 64;
};

std::string BuildEcuLogRecord(const EcuLogRecord& record);
// The heading, then every record followed by CR LF. No records: an empty block.
std::string BuildEcuLogBlock(const std::vector<EcuLogRecord>& records);

// The same block as a faulty ECU memory sends it. Of every ten records, counted from 0:
//   record 3 is cut after 20 characters (then its "'"),
//   record 5 has lost its "'" (so it is no record at all),
//   record 7 has five of its characters (positions 9 to 13) replaced by bytes 128 to 255,
// and a line of stray bytes (no "#", "'" or control character) follows record 9.
std::string BuildDamagedEcuLogBlock(const std::vector<EcuLogRecord>& records);
inline constexpr std::size_t kDamagedCutLength = 20;

} // namespace kv::sim
