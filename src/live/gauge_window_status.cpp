// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/gauge_window_status.h"

namespace kv {

namespace {

// Maps the last decoded frame to the texts of the status panel's fourteen value labels. Seven
// lines come from decoded flags and StatusD bits, and seven from SensorFaults bits 0..5 plus
// TpsCalMode. For example, SensorFaults 0b000101 marks MAP and T.P.S. as Error and the other four
// sensor lines as OK....
bool BitSet(int byte, int bit) {
    return (byte >> bit & 1) != 0;
}

const char* OnOff(bool on) {
    return on ? "ON" : "OFF";
}

const char* ErrorOrOk(bool error) {
    return error ? "Error" : "OK...";
}

} // namespace

std::array<StatusLine, 7> EcuStatusLines(const LiveValues& v) {
    return {{
        {"Ecu Type", "ECU_label", v.EcuType},
        {"Prog mode", "Prog_label", BitSet(v.StatusD, 2) ? "T.P.S." : "MAP"},
        {"Aux INP", "AUXinp_label", OnOff(v.AuxInputOn)},
        {"Aux OUT", "AUXout_label", OnOff(v.AuxOutOn)},
        {"Fan ON", "FanON_Label", OnOff(v.FanOn)},
        {"Stage INJ", "SecON_label", OnOff(v.SecOn)},
        {"Aux INJ", "AuxINJ_label", OnOff(BitSet(v.StatusD, 3))},
    }};
}

std::array<StatusLine, 7> ErrorCheckLines(const LiveValues& v) {
    // Bits 6 and above of SensorFaults play no part in any line.
    const int faults = v.SensorFaults;
    return {{
        {"MAP", "ERROR_Map", ErrorOrOk(BitSet(faults, 0))},
        {"RPM", "ERROR_Rpm", ErrorOrOk(BitSet(faults, 1))},
        {"T.P.S.", "ERROR_Tps", ErrorOrOk(BitSet(faults, 2))},
        {"WAT", "ERROR_Wat", ErrorOrOk(BitSet(faults, 3))},
        {"AIR", "ERROR_Air", ErrorOrOk(BitSet(faults, 4))},
        {"Battery", "ERROR_Bat", ErrorOrOk(BitSet(faults, 5))},
        {"Tps Cal", "ERROR_TPScal", ErrorOrOk(v.TpsCalMode)},
    }};
}

} // namespace kv
