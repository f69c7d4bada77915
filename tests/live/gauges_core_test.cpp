// SPDX-License-Identifier: GPL-3.0-or-later
// The pure side of the data gauges window: what the instruments show for the live values and
// for a played record (damaged ones too), the ECU status panel texts, and the player's states.

#include "live/gauge_window_readings.h"
#include "live/gauge_window_status.h"
#include "live/gauge_window_table.h"
#include "live/log_player.h"

#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

// One byte 0xB0, the Latin-1 degree sign, which the timing and temperature fields and captions
// carry.
const std::string kDeg(1, '\xB0');

// A record line as NextLogRecord returns it: "# n", then each field after a Tab, and the
// closing Tab (the "'" is not part of the line).
std::string Record(int number, std::initializer_list<std::string> fields) {
    // Record(12, {"a", "b"}) gives "# 12\ta\tb\t": one Tab before each field and a closing Tab, so
    // every field counts as closed.
    std::string line = "# " + std::to_string(number);
    for (const std::string& field : fields) {
        line += '\t' + field;
    }
    return line + '\t';
}

// The thirteen fields run RPM, load, TPS, timing, injector, water, air, battery, AFR, two ".",
// status and errors. Fourteen Tabs result, and every instrument and the status get a closed field.
const std::string kWellFormed =
    Record(12, {"2500", " 08psi", " 35%", "18" + kDeg, "2.38mS", " 85" + kDeg + "c",
                " 32" + kDeg + "c", "13.75v", "14.7", ".", ".", "IDLE", "."});

std::string Caption(const InstrumentReadings& r, const char* gauge) {
    const auto& reading = r.gauges.at(static_cast<std::size_t>(WindowGaugeIndex(gauge)));
    return reading ? reading->caption : "<none>";
}

// Same lookup as Caption, but yields the numeric value, or nothing when the gauge got no reading.
std::optional<double> Value(const InstrumentReadings& r, const char* gauge) {
    const auto& reading = r.gauges.at(static_cast<std::size_t>(WindowGaugeIndex(gauge)));
    return reading ? std::optional<double>(reading->value) : std::nullopt;
}

TEST(GaugeWindowTable, GaugesCarTheirFaceTextsAndScales) {
    const auto gauges = WindowGauges();
    // Eight gauges. Car4, the battery, reads from 8 volts, with its zone marks at 11 and then 10,
    // the lower mark second.
    ASSERT_EQ(gauges.size(), 8u);
    const WindowGauge& battery = gauges[static_cast<std::size_t>(WindowGaugeIndex("Car4"))];
    EXPECT_STREQ(battery.title, "Charge");
    EXPECT_STREQ(battery.unit, "Volts");
    EXPECT_EQ(battery.scale.minimum, 8);
    EXPECT_EQ(battery.scale.zoneMark1, 11);
    EXPECT_EQ(battery.scale.zoneMark2, 10);
    const WindowGauge& output = gauges[static_cast<std::size_t>(WindowGaugeIndex("Car8"))];
    EXPECT_EQ(output.scale.maximum, 14); // not the main window's 12
    // Names outside Car1 to Car8 throw rather than giving a default index.
    EXPECT_THROW(WindowGaugeIndex("Car9"), std::out_of_range);
}

TEST(PlayedReadings, WellFormedRecordDrivesEveryInstrument) {
    const InstrumentReadings r = PlayedInstrumentReadings(kWellFormed);
    struct Case {
        const char* gauge;
        double value;
        std::string caption;
    };
    // Played captions are rebuilt: RPM is shown in thousands (2500 gives 2.5), " 35%" becomes "35
    // %", and " 85°c" loses its blank and gains " C". Load, injector and battery texts stay as
    // written.
    const Case cases[] = {
        {"Car1", 2.5, "2500"},
        {"Car7", 8, " 08psi"},
        {"Car5", 35, "35 %"},
        {"Car6", 18, "18" + kDeg},
        {"Car8", 2.38, "2.38mS"},
        {"Car3", 85, "85" + kDeg + " C"},
        {"Car2", 32, "32" + kDeg + " C"},
        {"Car4", 13.75, "13.75v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gauge);
        EXPECT_EQ(Value(r, c.gauge), c.value);
        EXPECT_EQ(Caption(r, c.gauge), c.caption);
    }
    EXPECT_EQ(r.afr, "14.7");
    // 14.7 maps to LED level 8; the other tests show 9.9 and 0 give 16 and 12.2 gives 12.
    EXPECT_EQ(r.afrLevel, 8);
    EXPECT_EQ(r.status, "IDLE");
    // Chart channels run RPM in thousands, load, injector, timing, TPS in tens (35 gives 3.5),
    // water and air.
    const double chart[] = {2.5, 8, 2.38, 18, 3.5, 85, 32};
    for (int c = 0; c < kWindowChannelCount; ++c) {
        EXPECT_EQ(r.chart[static_cast<std::size_t>(c)], chart[c]) << "channel " << c;
    }
}

TEST(PlayedReadings, RpmCaptionIsTheNumberReadAndLeadingZerosGo) {
    const InstrumentReadings r = PlayedInstrumentReadings(
        Record(1, {"0950", "-10 Hg", " 05%", "08" + kDeg, "12.14sT", "-05" + kDeg + "c",
                   " 00" + kDeg + "c", "09.50v", "09.9", ".", ".", "TIM_LOCK", "RPM"}));
    // The caption is the number read back, so "0950" gives "950" and 0.95. The same happens to "
    // 05%" ("5 %"), "-05°c" ("-5° C") and "09.50v" ("9.5v"), while load and injector texts keep
    // their own form.
    EXPECT_EQ(Caption(r, "Car1"), "950");
    EXPECT_EQ(Value(r, "Car1"), 0.95);
    EXPECT_EQ(Caption(r, "Car7"), "-10 Hg");
    EXPECT_EQ(Caption(r, "Car5"), "5 %");
    EXPECT_EQ(Caption(r, "Car8"), "12.14sT");
    EXPECT_EQ(Caption(r, "Car3"), "-5" + kDeg + " C");
    EXPECT_EQ(Caption(r, "Car4"), "9.5v");
    EXPECT_EQ(r.afr, "9.9");
    EXPECT_EQ(r.afrLevel, 16);
    EXPECT_EQ(r.status, "TIM_LOCK");
}

// A damaged record plays what it has: fields closed by a Tab drive their instruments, the rest
// give nothing.
TEST(PlayedReadings, DamagedRecordsGiveOnlyTheFieldsTheyHold) {
    // gaugesShown counts gauges holding a reading; status tells whether the status field was
    // closed by a Tab.
    struct Case {
        const char* what;
        std::string line;
        int gaugesShown;
        bool status;
    };
    // In the first line Tabs close only "3000" through "20°", so four gauges read and "2.5" is
    // dropped. A line without Tabs yields nothing. Twelve fields close everything up to the
    // status, so all eight gauges and the status show.
    const Case cases[] = {
        {"five Tabs: RPM to Timing", "# 3\t3000\t 10psi\t 50%\t20" + kDeg + "\t2.5", 4, false},
        {"no Tab at all", "# 4 2500 08psi", 0, false},
        {"only the number", "#", 0, false},
        {"thirteen Tabs: Errors missing",
         Record(5, {"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", ".", "ST"}), 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InstrumentReadings r = PlayedInstrumentReadings(c.line);
        int shown = 0;
        for (const auto& g : r.gauges) {
            shown += g.has_value() ? 1 : 0;
        }
        EXPECT_EQ(shown, c.gaugesShown);
        EXPECT_EQ(r.status.has_value(), c.status);
    }
    const InstrumentReadings five = PlayedInstrumentReadings(cases[0].line);
    EXPECT_EQ(Value(five, "Car6"), 20);
    EXPECT_FALSE(Value(five, "Car8").has_value()); // "2.5" is not closed by a Tab
    EXPECT_FALSE(five.afr.has_value());
    EXPECT_FALSE(five.chart[2].has_value());
    // The TPS channel is filled from the closed " 50%" as 50 / 10 = 5, while the injector channel
    // stays empty.
    EXPECT_EQ(five.chart[4], 5.0);
}

TEST(PlayedReadings, FieldsThatAreNoNumbersReadAsZeroAndKeepTheirText) {
    // Non-numeric fields read as 0. RPM and TPS captions are rebuilt from that 0 ("0", "0 %"),
    // load keeps its raw bytes, and an empty status field is still present as "".
    const InstrumentReadings r = PlayedInstrumentReadings(
        Record(1, {"abc", "\xff\x01", "", "-", "x", "", "", "", "junk", ".", ".", "", "."}));
    EXPECT_EQ(Value(r, "Car1"), 0);
    EXPECT_EQ(Caption(r, "Car1"), "0");
    EXPECT_EQ(Caption(r, "Car7"), "\xff\x01");
    EXPECT_EQ(Caption(r, "Car5"), "0 %");
    EXPECT_EQ(r.afr, "0");
    EXPECT_EQ(r.afrLevel, 16); // no number reads as 0: a rich mixture
    EXPECT_EQ(r.status, "");
}

// In live mode captions come from the decoded texts. RPM is not rebuilt here and temperatures keep
// their leading blank (" 92° C"), unlike played records. The TPS channel is again divided by ten
// (47 gives 4.7).
TEST(LiveReadings, FollowTheDecodedValues) {
    LiveValues v;
    v.RpmText = "3750";
    v.Rpm = 3750;
    v.LoadText = "-10 Hg";
    v.Load = -10;
    v.TpsText = "47";
    v.Tps = 47;
    v.TimingText = "22";
    v.Timing = 22;
    v.InjectorText = "3.57sT";
    v.WaterTempText = " 92";
    v.WaterTemp = 92;
    v.AirTempText = " 41";
    v.AirTemp = 41;
    v.BatteryText = "13.25";
    v.BatteryCopy = "13.25";
    v.AfrText = "12.2";
    v.StatusWord = "RPMwot";
    const InstrumentReadings r = LiveInstrumentReadings(v);
    EXPECT_EQ(Caption(r, "Car1"), "3750");
    EXPECT_EQ(Value(r, "Car1"), 3.75);
    EXPECT_EQ(Caption(r, "Car5"), "47 %");
    EXPECT_EQ(Caption(r, "Car6"), "22" + kDeg);
    EXPECT_EQ(Value(r, "Car8"), 3.57);
    EXPECT_EQ(Caption(r, "Car8"), "3.57sT");
    EXPECT_EQ(Caption(r, "Car3"), " 92" + kDeg + " C");
    EXPECT_EQ(Caption(r, "Car4"), "13.25v");
    EXPECT_EQ(r.afr, "12.2");
    EXPECT_EQ(r.afrLevel, 12);
    EXPECT_EQ(r.status, "RPMwot");
    const double chart[] = {3.75, -10, 3.57, 22, 4.7, 92, 41};
    for (int c = 0; c < kWindowChannelCount; ++c) {
        EXPECT_EQ(r.chart[static_cast<std::size_t>(c)], chart[c]) << "channel " << c;
    }
}

TEST(StatusPanel, TextsFollowTheStatusBytesFaultsAndFlags) {
    struct Case {
        const char* what;
        LiveValues live;
        std::array<const char*, 7> status;
        std::array<const char*, 7> errors;
    };
    // SensorFaults 64 alone reports no fault, and an EcuType of "3" is shown as given.
    LiveValues quiet;
    quiet.EcuType = "3";
    quiet.SensorFaults = 64;
    // 63 sets the six low bits, and with TpsCalMode every one of the seven error lines reads
    // "Error". StatusD 4 turns the second status line to "T.P.S.".
    LiveValues busy;
    busy.EcuType = "7";
    busy.StatusD = 4 | 8;
    busy.AuxInputOn = busy.AuxOutOn = busy.FanOn = busy.SecOn = true;
    busy.SensorFaults = 63;
    busy.TpsCalMode = true;
    LiveValues some;
    some.StatusD = 8;
    some.FanOn = true;
    some.SensorFaults = 64 | 2 | 16;
    const Case cases[] = {
        {"no fault, nothing on",
         quiet,
         {"3", "MAP", "OFF", "OFF", "OFF", "OFF", "OFF"},
         {"OK...", "OK...", "OK...", "OK...", "OK...", "OK...", "OK..."}},
        {"everything on, every fault",
         busy,
         {"7", "T.P.S.", "ON", "ON", "ON", "ON", "ON"},
         {"Error", "Error", "Error", "Error", "Error", "Error", "Error"}},
        {"fan, aux injector, RPM and AIR faults",
         some,
         {"0", "MAP", "OFF", "OFF", "ON", "OFF", "ON"},
         {"OK...", "Error", "OK...", "OK...", "Error", "OK...", "OK..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto status = EcuStatusLines(c.live);
        const auto errors = ErrorCheckLines(c.live);
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(status[i].text, c.status[i]) << status[i].label;
            EXPECT_EQ(errors[i].text, c.errors[i]) << errors[i].label;
        }
    }
    // Lines also carry a title and a label used for the panel's widgets.
    EXPECT_STREQ(EcuStatusLines(quiet)[5].title, "Stage INJ");
    EXPECT_STREQ(ErrorCheckLines(quiet)[6].label, "ERROR_TPScal");
}

TEST(LogPlayer, PlaysThreeRecordsThenFinishes) {
    // Header lines precede the records, and each record ends with "'" and CR LF, as the player
    // reads them.
    const std::string log = "\r\n\tKorvadyne DATA Logger\r\n\r\n LOG\tRPM\r\n" + kWellFormed +
                            "'\r\n" + kWellFormed + "'\r\n" + kWellFormed + "'\r\n";
    LogPlayer player;
    player.Play();
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(player.PlayStep(log).has_value());
        EXPECT_EQ(player.PlayedCount(), n);
        EXPECT_FALSE(player.FinishAtEnd());
    }
    // A fourth step finds no record, returns nothing and rewinds to position 0, but the count of 3
    // stays until FinishAtEnd returns to Live and clears it.
    EXPECT_FALSE(player.PlayStep(log).has_value());
    EXPECT_EQ(player.PlayPosition(), 0u);
    EXPECT_EQ(player.PlayedCount(), 3); // the window shows it before the player finishes
    EXPECT_TRUE(player.FinishAtEnd());
    EXPECT_EQ(player.Mode(), PlayerMode::Live);
    EXPECT_EQ(player.PlayedCount(), 0);
}

TEST(LogPlayer, PauseResumeAndStopInEveryMode) {
    LogPlayer player;
    // In Live, PauseOrResume returns false and changes nothing. While playing it toggles between
    // Paused and Playing, and Playing() is true for both.
    EXPECT_FALSE(player.PauseOrResume()); // live: nothing happens
    EXPECT_EQ(player.Mode(), PlayerMode::Live);

    player.Play();
    EXPECT_TRUE(player.PauseOrResume());
    EXPECT_EQ(player.Mode(), PlayerMode::Paused);
    EXPECT_TRUE(player.Playing());
    EXPECT_TRUE(player.PauseOrResume());
    EXPECT_EQ(player.Mode(), PlayerMode::Playing);

    // Stop is checked after one played record, so it must clear the count and the position that
    // step advanced.
    ASSERT_TRUE(player.PlayStep(kWellFormed + "'").has_value());
    player.PauseOrResume();
    player.Stop(); // from paused
    EXPECT_EQ(player.Mode(), PlayerMode::Live);
    EXPECT_EQ(player.PlayedCount(), 0);
    EXPECT_EQ(player.PlayPosition(), 0u);

    player.Play();
    ASSERT_TRUE(player.PlayStep(kWellFormed + "'").has_value());
    player.Play(); // PLAY while playing starts again at the first record
    EXPECT_EQ(player.PlayPosition(), 0u);
    EXPECT_EQ(player.PlayedCount(), 0);
    player.Stop(); // from playing
    EXPECT_FALSE(player.Playing());
}

} // namespace
} // namespace kv
