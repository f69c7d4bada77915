// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/live_panel.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace kv {
namespace {

TEST(AfrBarLevel, ThresholdsFromTheRichEnd) {
    const std::pair<const char*, int> cases[] = {
        {"14.7", 8}, {"14.75", 7}, {"17", 1},     {"17.1", 0},  {"9.8", 16},
        {"", 16},    {"10.6", 16}, {"10.61", 15}, {"12.0", 13}, {"16.5", 2},
        {"ab", 16},  {"22.0", 0},  {" 15", 6},    {"-3", 16},
    };
    // Each case pairs the AFR text with its expected level; the checked levels run from 16 at the
    // rich end down to 0, and text that is empty, not a number or negative gets 16 like the
    // richest value.
    for (const auto& [afr, level] : cases) {
        // The text is printed in quotes so that a failing case with an empty or space-led string
        // can be told apart in the output.
        EXPECT_EQ(AfrBarLevel(afr), level) << '"' << afr << '"';
    }
}

// The level is the integer fifth plus one, so 4 gives 0+1=1, 99 gives 19+1=20 and 100 gives 21.
TEST(TpsBarLevel, FifthsPlusOneAndZeroWhileCalibrating) {
    LiveValues v;
    for (const auto& [tps, level] : {std::pair{0, 1}, {4, 1}, {5, 2}, {99, 20}, {100, 21}}) {
        v.Tps = static_cast<std::int16_t>(tps);
        EXPECT_EQ(TpsBarLevel(v), level) << tps;
    }
    v.TpsCalMode = true;
    EXPECT_EQ(TpsBarLevel(v), 0);
}

TEST(FaultText, OkOnlyForExactly64) {
    LiveValues v;
    v.SensorFaultText.assign(1, '.'); // not = ".": GCC 12 at -O3 warns falsely about that
    // Only exactly 64 gives "Ok"; 0 and 65 both show the fault text unchanged.
    v.SensorFaults = 64;
    EXPECT_EQ(FaultText(v), "Ok");
    v.SensorFaults = 0;
    EXPECT_EQ(FaultText(v), ".");
    v.SensorFaults = 65;
    v.SensorFaultText = "MAP";
    EXPECT_EQ(FaultText(v), "MAP");
}

TEST(LiveLabelTexts, UnitsAndWhichLabelsAreWrittenEveryTime) {
    LiveValues v;
    v.TimingText = "15";
    v.TpsText = "20";
    v.WaterTempText = " 85";
    v.BatteryText = "12.50";
    v.ScreenRef = 7;
    v.AuxStatusText = "Fan ON";
    std::map<std::string, LiveLabelText> byName;
    for (const auto& label : LiveLabelTexts(v)) {
        byName.emplace(label.name, label);
    }
    EXPECT_EQ(byName.at("TIMING_Label").text, "15\xB0");
    EXPECT_EQ(byName.at("TPS_Label").text, "20 %");
    // The literal is split because "\xB0C" would read C as a third hex digit of the escape.
    EXPECT_EQ(byName.at("WAT_Label").text, " 85\xB0"
                                           "C");
    EXPECT_EQ(byName.at("BATT_Label").text, "12.50v");
    EXPECT_EQ(byName.at("REF_Point_Label").text, "7");
    EXPECT_EQ(byName.at("AuxLabel").text, "Fan ON");
    std::set<std::string> everyTime;
    for (const auto& [name, label] : byName) {
        if (label.writeEveryTime) {
            everyTime.insert(name);
        }
    }
    // Only these two labels carry writeEveryTime; all the others are flagged false.
    EXPECT_EQ(everyTime, (std::set<std::string>{"REF_Point_Label", "AuxLabel"}));
    // LiveLabelTexts must not produce these three labels at all.
    EXPECT_EQ(byName.count("Errors_Label") + byName.count("Current_Status") +
                  byName.count("RxData_Label"),
              0u);
}

TEST(GaugeScales, MaximaSwitchWithStatusE) {
    EXPECT_EQ(RpmGaugeMaximum(4), 12);
    // Status 4 keeps the RPM maximum at 12 while 8+2+1 lowers it to 10; the load cases likewise
    // give 40 for 2 and 30 for 4+1.
    EXPECT_EQ(RpmGaugeMaximum(8 + 2 + 1), 10);
    EXPECT_EQ(LoadGaugeMaximum(2), 40);
    EXPECT_EQ(LoadGaugeMaximum(4 + 1), 30);
    EXPECT_EQ(MainGaugeScales().size(), 7u);
    EXPECT_EQ(MainGaugeScale("Car4").minorTicks, 5);
    EXPECT_EQ(MainGaugeScale("Car4").zoneMark2, 11);
    // A car name outside the known scales throws rather than returning a default scale.
    EXPECT_THROW(MainGaugeScale("Car9"), std::out_of_range);
    EXPECT_EQ(CapturePairs().size(), 16u);
}

} // namespace
} // namespace kv
