// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/live_panel.h"

#include "core/numeric.h"
#include "core/text.h"

#include <array>
#include <stdexcept>

namespace kv {

namespace {

// One step of the AFR bar: a reading up to upTo gets level. The entries are checked in table
// order, so the first that holds wins.
struct AfrThreshold {
    double upTo;
    int level;
};
// The table runs in rising upTo with falling level, and AfrBarLevel depends on that order.
// Example: 12.3 passes the 12 entry and stops at 12.5, giving 12. Exactly 14.7 gives 8. A reading
// of 17.2 passes every entry and gives 0.
constexpr std::array<AfrThreshold, 16> kAfrThresholds = {{
    {10.6, 16},
    {11, 15},
    {11.5, 14},
    {12, 13},
    {12.5, 12},
    {13, 11},
    {13.5, 10},
    {14, 9},
    {14.7, 8},
    {14.8, 7},
    {15, 6},
    {15.2, 5},
    {15.5, 4},
    {16, 3},
    {16.5, 2},
    {17, 1},
}};

// Tests one bit of a status byte, with bit 0 as the least significant; the StatusE scale switches
// below use it.
bool BitSet(int byte, int bit) {
    return (byte >> bit & 1) != 0;
}

// The two title rows that DataPanelTitles picks between, each ten columns wide.
constexpr std::array<const char*, 10> kBlock1Titles = {
    "RPM", "LOAD", "Timing", "T.P.S.", "Water ", "Air ", "AFR", "Battery", "Errors", "OUTPUT"};
constexpr std::array<const char*, 10> kBlock2Titles = {
    "Screen #", "REFs #",  "Current Ref", "Aux Air", "PWM",
    "Aux Port", "Aux INJ", "Aux status",  "Rx Data", "STATUS"};

// Each capture label is paired with the live label whose text it takes. The live names match
// LiveLabelTexts' names, apart from Errors_Label and Current_Status, which their own steps write.
constexpr std::array<CapturePair, 16> kCapturePairs = {{
    {"REF_Capture", "REF_Point_Label"},
    {"RPM_Capture", "RPM_label"},
    {"LOAD_Capture", "LOAD_Label"},
    {"TIMING_Capture", "TIMING_Label"},
    {"TPS_Capture", "TPS_Label"},
    {"WAT_Capture", "WAT_Label"},
    {"AIR_Capture", "AIR_Label"},
    {"AFR_Capture", "AFR_Label"},
    {"BATT_Capture", "BATT_Label"},
    {"OUTput_Capture", "OUTPUT_LABEL"},
    {"AUXair_Capture", "AUXair_Label"},
    {"PWM_Capture", "PWM_Label"},
    {"AUXport_Capture", "AuxPORT_label"},
    {"AUXinj_Capture", "AuxINJ_label"},
    {"Status_Capture", "Current_Status"},
    {"ERRORS_Capture", "Errors_Label"},
}};

// Fields run as GaugeScale declares them: name, minimum, maximum, majorTick, minorTicks,
// zoneMark1, zoneMark2. MainGaugeScale looks entries up by name.
constexpr std::array<GaugeScale, 7> kGaugeScales = {{
    {"Car5", 0, 10, 1, 0, 6.5, 8},
    {"Car7", -30, 30, 5, 4, 20, 25},
    {"Car3", 0, 130, 20, 4, 95, 105},
    {"Car2", 0, 130, 20, 4, 80, 100},
    {"Car4", 8, 16, 2, 5, 12, 11},
    {"Car6", 0, 45, 5, 4, 35, 40},
    {"Car8", 0, 12, 1, 0, 10, 11},
}};

} // namespace

// A reading of 0 or below is caught by the first entry and lights all 16.
int AfrBarLevel(std::string_view afrText) {
    const double afr = NumericValue(afrText);
    for (const AfrThreshold& t : kAfrThresholds) {
        if (afr <= t.upTo) {
            return t.level;
        }
    }
    return 0;
}

// Integer division drops the fraction: Tps 0 gives 1, 47 gives 10 and 100 gives 21.
int TpsBarLevel(const LiveValues& live) {
    return live.TpsCalMode ? 0 : live.Tps / 5 + 1;
}

// The raw bits must equal 64 exactly; any other pattern, with extra bits or fewer, shows
// SensorFaultText.
std::string FaultText(const LiveValues& live) {
    return live.SensorFaults == 64 ? "Ok" : live.SensorFaultText;
}

// Units are appended here, and the degree sign is a one-character string built from kDegreeSign.
// REF_Point_Label and AuxLabel set writeEveryTime, so they are written each frame even when
// unchanged.
std::vector<LiveLabelText> LiveLabelTexts(const LiveValues& v) {
    const std::string degree(1, kDegreeSign);
    return {
        {"RPM_label", v.RpmText},
        {"LOAD_Label", v.LoadText},
        {"TIMING_Label", v.TimingText + degree},
        {"TPS_Label", v.TpsText + " %"},
        {"WAT_Label", v.WaterTempText + degree + "C"},
        {"AIR_Label", v.AirTempText + degree + "C"},
        {"AFR_Label", v.AfrText},
        {"BATT_Label", v.BatteryText + "v"},
        {"OUTPUT_LABEL", v.InjectorText},
        {"PAGE_Label", v.LivePageText},
        {"REF_Label", v.LiveRefText},
        {"REF_Point_Label", std::to_string(v.ScreenRef), true},
        {"AUXair_Label", v.AuxAirText},
        {"PWM_Label", v.PwmText},
        {"AuxPORT_label", v.AuxPortText},
        {"AuxINJ_label", v.AuxInjText},
        {"AuxLabel", v.AuxStatusText, true},
    };
}

// Any block other than 1 gets the second row, so 0 or 3 also yields kBlock2Titles.
std::span<const char* const> DataPanelTitles(int block) {
    return block == 1 ? std::span<const char* const>(kBlock1Titles)
                      : std::span<const char* const>(kBlock2Titles);
}

std::span<const CapturePair> CapturePairs() {
    return kCapturePairs;
}

std::span<const GaugeScale> MainGaugeScales() {
    return kGaugeScales;
}

// A linear search comparing by content, since a string_view compared with a C string compares
// characters rather than pointers.
const GaugeScale& MainGaugeScale(std::string_view name) {
    for (const GaugeScale& scale : kGaugeScales) {
        if (name == scale.name) {
            return scale;
        }
    }
    throw std::out_of_range("no gauge named " + std::string(name));
}

// Example: StatusE 4 has bit 2 set and gives 12; StatusE 3 lacks it and gives 10.
double RpmGaugeMaximum(int statusE) {
    return BitSet(statusE, 2) ? 12 : 10;
}
// Example: StatusE 2 has bit 1 set and gives 40; StatusE 4 lacks it and gives 30.
double LoadGaugeMaximum(int statusE) {
    return BitSet(statusE, 1) ? 40 : 30;
}

} // namespace kv
