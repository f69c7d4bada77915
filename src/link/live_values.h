// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The decoded texts, numbers and status flags of the last complete data frame.
// One instance, owned by ConsoleState, overwritten field by field after every complete frame.

#include <cstdint>
#include <string>

namespace kv {

struct LiveValues {
    // Screen fields, taken by the programmer screen mirror (frame positions 1..36).
    std::string EcuType = "0";
    int ScreenRef = 0;  // code of character 2 minus 47
    int ScreenPage = 0; // code of character 3 minus 47
    std::string PageLetter = "0";
    std::string ScreenLine1;           // 5..20
    std::string FunctionName;          // 5..9
    std::string ScreenEditMark;        // 15
    std::string ScreenCellValue;       // 16..20
    std::string ScreenLine2;           // 21..29
    std::string ScreenModeTag;         // 26..28, " PG" in programming mode
    std::string ScreenValue = "00.00"; // 30..36

    // Engine values (positions 37..77), decoded by DecodeDataFrame.
    int SensorFaults = 0;
    std::string SensorFaultText;
    std::string InjectorText;
    bool SecOn = false;
    std::string RpmText = " 0000";
    std::int16_t Rpm = 0;
    std::string LoadText = " 00";
    std::int16_t Load = 0;
    std::string TimingText = "00";
    std::int16_t Timing = 0;
    std::string TpsText = "00";
    std::int16_t Tps = 0;
    std::string WaterTempText = " 00";
    std::int16_t WaterTemp = 0;
    std::string AirTempText = " 00";
    std::int16_t AirTemp = 0;
    std::string AfrText = "00.00";
    std::string AfrNumber;
    std::string BatteryText = "00.00";
    std::string BatteryCopy;
    std::string AuxPortText;
    std::string AuxInjText;
    std::string PwmText;
    std::string AuxAirText;
    std::string LiveRefText = "0";
    std::int16_t LiveRef = 0;
    std::string LivePageText;
    std::int16_t LivePage = 0;
    int StatusA = 0, StatusB = 0, StatusC = 0, StatusD = 0, StatusE = 0, StatusF = 0;
    std::string StatusWord;
    bool TpsCalMode = false;
    std::string AuxStatusText;
    bool AuxOutOn = false;
    bool FanOn = false;
    bool AuxInputOn = false;
};

} // namespace kv
