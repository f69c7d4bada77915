// SPDX-License-Identifier: GPL-3.0-or-later
// The filters: which sample each drops, the order that decides where a sample is counted,
// switching them off, the filters that apply to each source, the records of the console's own
// logs (which carry no DECEL or REVlim) against them, and what a live frame's status bytes,
// page and mode make of a sample.

#include "analysis/afr_filters.h"
#include "analysis/live_samples.h"
#include "analysis/log_samples.h"
#include "analysis_fixtures.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

// One way to spoil a good sample, and the filter that should then drop it; nullopt means the
// sample is still kept. The same table drives both the default-settings test and the
// all-filters-off test.
struct FilterCase {
    const char* name;
    void (*spoil)(AfrSample&);
    std::optional<AfrFilter> droppedBy;
};

// Pairs of cases mark each default limit by its edge. Water 69 is dropped and 70 kept; the third
// frame in a cell (framesInCell 2, counted from 0) is dropped and the fourth kept. Throttle of 2 %
// above 1500 rpm is dropped, while 0 % at 1500 and 3 % at 4000 pass; AFR 10.0 and 18.0 are kept,
// 9.9 and 18.1 are not. The last cases show the order: DECEL before overrun, overrun before the
// AFR band, the pumps status before cold water.
const FilterCase kFilterCases[] = {
    {"a good sample", [](AfrSample&) {}, std::nullopt},
    {"page not over load", [](AfrSample& s) { s.engineCell = false; }, AfrFilter::NotEngineCell},
    {"DECEL", [](AfrSample& s) { s.status = kStatusDecel; }, AfrFilter::Decel},
    {"REVlim", [](AfrSample& s) { s.status = kStatusRevLimit; }, AfrFilter::RevLimit},
    {"RPMcut", [](AfrSample& s) { s.status = kStatusRpmCut; }, AfrFilter::RpmCut},
    {"BSTcut", [](AfrSample& s) { s.status = kStatusBoostCut; }, AfrFilter::BoostCut},
    {"Pumps", [](AfrSample& s) { s.status = kStatusPumps; }, AfrFilter::Pumps},
    {"water 69", [](AfrSample& s) { s.water = 69; }, AfrFilter::ColdWater},
    {"water 70 is warm", [](AfrSample& s) { s.water = 70; }, std::nullopt},
    {"noise after the number", [](AfrSample& s) { s.afrWhole = false; }, AfrFilter::NotANumber},
    {"no number", [](AfrSample& s) { s.afr = kNoAfr; }, AfrFilter::NotANumber},
    {"third frame in the cell", [](AfrSample& s) { s.framesInCell = 2; }, AfrFilter::CellSettled},
    {"closed throttle above 1500 rpm",
     [](AfrSample& s) {
         s.tps = 2;
         s.rpm = 1501;
     },
     AfrFilter::Overrun},
    {"closed throttle at 1500 rpm",
     [](AfrSample& s) {
         s.tps = 0;
         s.rpm = 1500;
     },
     std::nullopt},
    {"3 % throttle at 4000 rpm",
     [](AfrSample& s) {
         s.tps = 3;
         s.rpm = 4000;
     },
     std::nullopt},
    {"6750 rpm: 25 % below the 9000 top", [](AfrSample& s) { s.rpm = 6750; }, AfrFilter::Limiter},
    {"6749 rpm", [](AfrSample& s) { s.rpm = 6749; }, std::nullopt},
    {"AFR 18.1", [](AfrSample& s) { s.afr = 18.1f; }, AfrFilter::AfrBand},
    {"AFR 18.0", [](AfrSample& s) { s.afr = 18.0f; }, std::nullopt},
    {"AFR 9.9", [](AfrSample& s) { s.afr = 9.9f; }, AfrFilter::AfrBand},
    {"AFR 10.0", [](AfrSample& s) { s.afr = 10.0f; }, std::nullopt},
    {"DECEL with a closed throttle: DECEL counts it",
     [](AfrSample& s) {
         s.status = kStatusDecel;
         s.tps = 0;
     },
     AfrFilter::Decel},
    {"fuel cut on overrun: overrun counts it, not the band",
     [](AfrSample& s) {
         s.tps = 0;
         s.afr = 19.5f;
     },
     AfrFilter::Overrun},
    {"fourth frame in the cell", [](AfrSample& s) { s.framesInCell = 3; }, std::nullopt},
    {"pumps while cold: the status filter counts it",
     [](AfrSample& s) {
         s.status = kStatusPumps;
         s.water = 20;
     },
     AfrFilter::Pumps},
    {"DECEL and REVlim: DECEL counts it", [](AfrSample& s) { s.status = 3; }, AfrFilter::Decel},
};

// 9000 is the top speed the limiter works from: with the default 25 % margin it drops 6750 rpm and
// above. Every filter applies to this source.
const AfrFilterSource kLive{true, true, 9000};

TEST(AfrFilters, EachFilterDropsItsSamplesAndTheFirstOneCountsThem) {
    const AfrFilterSettings defaults;
    for (const FilterCase& c : kFilterCases) {
        // GoodSample(3, 4, 14.7) passes every default filter, so each result comes from the case's
        // spoiling alone.
        AfrSample sample = GoodSample(3, 4, 14.7f);
        c.spoil(sample);
        EXPECT_EQ(DroppingFilter(sample, defaults, kLive), c.droppedBy) << c.name;
    }
}

// A log source built with false carries no status, so the five status filters do not apply to it;
// neither log source applies NotEngineCell, while live applies all. A DECEL sample outside the
// engine's cell therefore passes a logger log whole, but an ECU log still drops it for DECEL.
TEST(AfrFilters, FiltersOfWhatASourceDoesNotCarryDoNotApplyToIt) {
    const AfrFilterSource loggerLog = LogFilterSource(false, 9000);
    const AfrFilterSource ecuLog = LogFilterSource(true, 9000);
    for (const AfrFilter filter : kAfrFilters) {
        const bool status = filter == AfrFilter::Decel || filter == AfrFilter::RevLimit ||
                            filter == AfrFilter::RpmCut || filter == AfrFilter::BoostCut ||
                            filter == AfrFilter::Pumps;
        EXPECT_TRUE(FilterApplies(filter, kLive)) << static_cast<int>(filter);
        EXPECT_EQ(FilterApplies(filter, loggerLog), !status && filter != AfrFilter::NotEngineCell)
            << static_cast<int>(filter);
        EXPECT_EQ(FilterApplies(filter, ecuLog), filter != AfrFilter::NotEngineCell)
            << static_cast<int>(filter);
    }
    AfrSample decel = GoodSample(3, 4, 14.7f);
    decel.status = kStatusDecel;
    decel.engineCell = false;
    EXPECT_EQ(DroppingFilter(decel, AfrFilterSettings{}, loggerLog), std::nullopt);
    EXPECT_EQ(DroppingFilter(decel, AfrFilterSettings{}, ecuLog), AfrFilter::Decel);
}

// Every limit is a setting. Overrun becomes throttle at or below 5 % above 2000 rpm: 2001 at 5 is
// dropped, while 2000 at 5 and 2500 at 6 are kept. The limiter starts 10 % below a 12000 top, at
// 10800, and the band becomes 11.0 to 16.5 inclusive.
TEST(AfrFilters, TheLimitsAreSettingsAndTheCaptionsSayThem) {
    AfrFilterSettings settings;
    settings.overrunTps = 5;
    settings.overrunRpm = 2000;
    settings.limiterMargin = 10;
    settings.afrLow = 11.0;
    settings.afrHigh = 16.5;
    const AfrFilterSource range12000{true, true, 12000};
    struct Case {
        int rpm;
        int tps;
        float afr;
        std::optional<AfrFilter> droppedBy;
    };
    const Case cases[] = {
        {2001, 5, 14.7f, AfrFilter::Overrun},  {2000, 5, 14.7f, std::nullopt},
        {2500, 6, 14.7f, std::nullopt},        {10800, 50, 14.7f, AfrFilter::Limiter},
        {10799, 50, 14.7f, std::nullopt},      {3000, 50, 16.6f, AfrFilter::AfrBand},
        {3000, 50, 10.9f, AfrFilter::AfrBand}, {3000, 50, 16.5f, std::nullopt},
    };
    for (const Case& c : cases) {
        AfrSample sample = GoodSample(3, 4, c.afr);
        sample.rpm = static_cast<std::uint16_t>(c.rpm);
        sample.tps = static_cast<std::uint8_t>(c.tps);
        EXPECT_EQ(DroppingFilter(sample, settings, range12000), c.droppedBy)
            << c.rpm << " rpm, " << c.tps << " %, AFR " << c.afr;
    }
    // The captions print the limits as derived from the settings and the source; the default 25 %
    // below 9000 gives 6750.
    EXPECT_EQ(AfrFilterCaption(AfrFilter::Overrun, settings, range12000),
              "Overrun: T.P.S. 5 % or less above 2000 rpm");
    EXPECT_EQ(AfrFilterCaption(AfrFilter::Limiter, settings, range12000),
              "Limiter: 10800 rpm and up");
    EXPECT_EQ(AfrFilterCaption(AfrFilter::Limiter, AfrFilterSettings{}, kLive),
              "Limiter: 6750 rpm and up");
    EXPECT_EQ(AfrFilterCaption(AfrFilter::AfrBand, settings, range12000),
              "AFR outside 11.0 to 16.5 (fuel cut, misfire)");
}

// The records of a logger log of a drive, as the console writes them: the status word is ".",
// "IDLE", "RPMcrs" or "RPMwot", never DECEL or REVlim.
TEST(AfrFilters, ALoggerLogsRecordsAreFilteredByWhatTheyHold) {
    struct Case {
        const char* name;
        const char* rpm;
        const char* tps;
        const char* afr;
        const char* status;
        std::optional<AfrFilter> droppedBy;
    };
    // On the default limits, 5200 rpm at 0 % and 6100 at 2 % are overrun, but 1400 at 0 % is not,
    // being below 1500. 7150 is past 6750, and 18.6 and 9.8 lie outside 10 to 18. Only the DECEL
    // record makes ecuStatus let the status filters apply.
    const Case cases[] = {
        {"idle", "0950", " 00%", "13.4", "IDLE", std::nullopt},
        {"cruise", "2800", " 18%", "15.5", "RPMcrs", std::nullopt},
        {"lift: fuel cut", "5200", " 00%", "19.5", "RPMcrs", AfrFilter::Overrun},
        {"lift, the sensor still catching up", "6100", " 02%", "16.2", ".", AfrFilter::Overrun},
        {"coasting down at 1400 rpm", "1400", " 00%", "14.6", ".", std::nullopt},
        {"at the limiter", "7150", " 99%", "17.5", "RPMwot", AfrFilter::Limiter},
        {"pull below the limiter", "6300", " 99%", "13.0", "RPMwot", std::nullopt},
        {"misfire", "3500", " 40%", "18.6", ".", AfrFilter::AfrBand},
        {"sensor cold, rich", "3500", " 40%", "09.8", ".", AfrFilter::AfrBand},
        {"the ECU log's DECEL word", "4000", " 00%", "19.5", "DECEL", AfrFilter::Decel},
    };
    for (const Case& c : cases) {
        RecordValues values;
        values.rpm = c.rpm;
        values.load = "-10 Hg";
        values.tps = c.tps;
        values.afr = c.afr;
        values.status = c.status;
        // Each case parses a single record at -10 Hg, so BinLog must give exactly one sample. Its
        // framesInCell is then set past the settling count, so only the case's values decide.
        const ParsedLog log = ParseAfrLog(Record(1, values));
        ASSERT_EQ(log.points.size(), 1u) << c.name;
        AfrSample sample = BinLog(log, LoadedAxes(0)).at(0);
        sample.framesInCell = 10; // settled
        const AfrFilterSource source = LogFilterSource(log.ecuStatus, 9000);
        EXPECT_EQ(DroppingFilter(sample, AfrFilterSettings{}, source), c.droppedBy) << c.name;
    }
}

// With every filter switched off, each spoilt sample goes in except one whose AFR is NaN, which
// NotANumber still drops. The case with noise after the number still reads as an AFR, so it
// passes.
TEST(AfrFilters, AFilterSwitchedOffLetsItsSamplesThroughButNoAfrNeverGoesIn) {
    for (const FilterCase& c : kFilterCases) {
        if (!c.droppedBy) {
            continue;
        }
        AfrSample sample = GoodSample(3, 4, 14.7f);
        c.spoil(sample);
        AfrFilterSettings settings;
        for (const AfrFilter filter : kAfrFilters) {
            settings.Set(filter, false);
        }
        const bool noAfr = std::isnan(sample.afr);
        EXPECT_EQ(DroppingFilter(sample, settings, kLive),
                  noAfr ? std::optional(AfrFilter::NotANumber) : std::nullopt)
            << c.name;
    }
}

// A settling count of 0 takes even a cell's first frame, and a water limit of 40 takes 45. The
// CellSettled caption follows the setting, while the ColdWater caption shows the default limit of
// 70.
TEST(AfrFilters, TheSettlingCountAndTheWaterLimitAreSettings) {
    AfrFilterSettings settings;
    settings.settleFrames = 0;
    settings.minWater = 40;
    AfrSample sample = GoodSample(1, 1, 13.0f);
    sample.framesInCell = 0;
    sample.water = 45;
    EXPECT_EQ(DroppingFilter(sample, settings, kLive), std::nullopt);
    EXPECT_EQ(AfrFilterCaption(AfrFilter::CellSettled, settings, kLive),
              "First 0 frames in a cell");
    EXPECT_EQ(AfrFilterCaption(AfrFilter::ColdWater, AfrFilterSettings{}, kLive),
              "Water below 70\xB0 C");
    EXPECT_EQ(AfrFilterCaption(AfrFilter::Pumps, settings, kLive), "Pumps");
}

// StatusFlagsOfBytes reads the two status bytes, each with 64 set, and StatusFlagsOfWord reads a
// log record's status word; both must give the same flags. In the second byte 4 is DECEL, 32
// REVlim, 8 RPMcut and 16 BSTcut; in the first, 16 is Pumps. IDLE and Maxduty set bits but no
// flag.
TEST(AfrFilters, StatusBitsAndWordsGiveTheSameFlags) {
    struct Case {
        int a;
        int b;
        const char* word;
        std::uint8_t flags;
    };
    const Case cases[] = {
        {64, 64 | 4, "DECEL", kStatusDecel},
        {64, 64 | 32, "REVlim", kStatusRevLimit},
        {64, 64 | 8, "RPMcut", kStatusRpmCut},
        {64, 64 | 16, "BSTcut", kStatusBoostCut},
        {64 | 16, 64, "Pumps", kStatusPumps},
        {64 | 8, 64 | 2, "IDLE", 0},
        {64 | 2, 64, "Maxduty", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatusFlagsOfBytes(c.a, c.b), c.flags) << c.word;
        EXPECT_EQ(StatusFlagsOfWord(c.word), c.flags) << c.word;
    }
    // Flags from several bits combine, and the word is matched after its leading padding, in exact
    // case only.
    EXPECT_EQ(StatusFlagsOfBytes(64 | 16, 64 | 4 | 32),
              kStatusPumps | kStatusDecel | kStatusRevLimit);
    EXPECT_EQ(StatusFlagsOfWord("  DECEL"), kStatusDecel) << "seven characters of ScreenValue";
    EXPECT_EQ(StatusFlagsOfWord("decel"), 0);
}

// The frame's status bytes, speed, throttle and water go into the sample as read. CellSettling
// counts frames in the same cell from 0, so a second frame there gets 1, and a change of LiveRef
// starts the count again at 0.
TEST(LiveSamples, AFrameGivesTheReportedCellAndWhatTheFiltersLookAt) {
    CellSettling settling;
    LiveValues live = LiveAt({12, 11}, "12.3");
    live.StatusB = 64 | 4;
    live.Rpm = 3000;
    live.Tps = 35;
    live.WaterTemp = 66;
    const std::optional<AfrSample> sample = LiveSample(live, settling);
    ASSERT_TRUE(sample.has_value());
    EXPECT_EQ(sample->row, 12);
    EXPECT_EQ(sample->column, 11);
    EXPECT_EQ(sample->status, kStatusDecel);
    EXPECT_EQ(sample->water, 66);
    EXPECT_EQ(sample->rpm, 3000);
    EXPECT_EQ(sample->tps, 35);
    EXPECT_FLOAT_EQ(sample->afr, 12.3f);
    EXPECT_TRUE(sample->afrWhole);
    EXPECT_TRUE(sample->engineCell);
    EXPECT_EQ(sample->framesInCell, 0);
    EXPECT_EQ(LiveSample(live, settling)->framesInCell, 1);
    live.LiveRef = 10;
    EXPECT_EQ(LiveSample(live, settling)->framesInCell, 0) << "a new cell settles afresh";

    live.LivePage = 0; // before the first frame
    EXPECT_FALSE(LiveSample(live, settling).has_value());
}

// EcuReportsEngineCell is true only for pages z, Z, t, T and m with the mode tag " VW". The same
// page with " PG", an upper-case M, other letters, a digit or no page all give false.
TEST(LiveSamples, OnlyLoadPagesInViewModeReportTheEnginesCell) {
    struct Case {
        const char* page;
        const char* mode;
        bool engineCell;
    };
    const Case cases[] = {
        {"z", " VW", true},  {"Z", " VW", true},  {"t", " VW", true},  {"T", " VW", true},
        {"m", " VW", true},  {"z", " PG", false}, {"M", " VW", false}, {"i", " VW", false},
        {"D", " VW", false}, {"S", " VW", false}, {"0", " VW", false}, {"", " VW", false},
    };
    for (const Case& c : cases) {
        LiveValues live = LiveAt({2, 3});
        live.PageLetter = c.page;
        live.ScreenModeTag = c.mode;
        EXPECT_EQ(EcuReportsEngineCell(live), c.engineCell) << c.page << c.mode;
    }
}

// AfrOfText reads a leading number and allows a leading space. "1?.7" reads as 1.0 but not whole,
// while "00.00", dashes and an empty text give no AFR (NaN).
TEST(LiveSamples, AfrTextsReadAsWholeNumbersOrNot) {
    struct Case {
        const char* text;
        float afr;
        bool whole;
    };
    const Case cases[] = {{"14.7", 14.7f, true},    {" 9.8", 9.8f, true},    {"1?.7", 1.0f, false},
                          {"00.00", kNoAfr, false}, {"----", kNoAfr, false}, {"", kNoAfr, false}};
    for (const Case& c : cases) {
        const AfrReading reading = AfrOfText(c.text);
        if (std::isnan(c.afr)) {
            EXPECT_TRUE(std::isnan(reading.afr)) << c.text;
        } else {
            EXPECT_FLOAT_EQ(reading.afr, c.afr) << c.text;
        }
        EXPECT_EQ(reading.whole, c.whole) << c.text;
    }
}

} // namespace
} // namespace kv::test
