// The filters: which sample each drops, the order that decides where a sample is counted,
// switching them off, and what a live frame's status bytes, page and mode make of a sample.

#include "analysis/afr_filters.h"
#include "analysis/live_samples.h"
#include "analysis_fixtures.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

struct FilterCase {
    const char* name;
    void (*spoil)(AfrSample&);
    std::optional<AfrFilter> droppedBy;
};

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
    {"fourth frame in the cell", [](AfrSample& s) { s.framesInCell = 3; }, std::nullopt},
    {"pumps while cold: the status filter counts it",
     [](AfrSample& s) {
         s.status = kStatusPumps;
         s.water = 20;
     },
     AfrFilter::Pumps},
    {"DECEL and REVlim: DECEL counts it", [](AfrSample& s) { s.status = 3; }, AfrFilter::Decel},
};

TEST(AfrFilters, EachFilterDropsItsSamplesAndTheFirstOneCountsThem) {
    const AfrFilterSettings defaults;
    for (const FilterCase& c : kFilterCases) {
        AfrSample sample = GoodSample(3, 4, 14.7f);
        c.spoil(sample);
        EXPECT_EQ(DroppingFilter(sample, defaults), c.droppedBy) << c.name;
    }
}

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
        EXPECT_EQ(DroppingFilter(sample, settings),
                  noAfr ? std::optional(AfrFilter::NotANumber) : std::nullopt)
            << c.name;
    }
}

TEST(AfrFilters, TheSettlingCountAndTheWaterLimitAreSettings) {
    AfrFilterSettings settings;
    settings.settleFrames = 0;
    settings.minWater = 40;
    AfrSample sample = GoodSample(1, 1, 13.0f);
    sample.framesInCell = 0;
    sample.water = 45;
    EXPECT_EQ(DroppingFilter(sample, settings), std::nullopt);
    EXPECT_EQ(AfrFilterCaption(AfrFilter::CellSettled, settings), "First 0 frames in a cell");
    EXPECT_EQ(AfrFilterCaption(AfrFilter::ColdWater, AfrFilterSettings{}), "Water below 70\xB0 C");
    EXPECT_EQ(AfrFilterCaption(AfrFilter::Pumps, settings), "Pumps");
}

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
    EXPECT_EQ(StatusFlagsOfBytes(64 | 16, 64 | 4 | 32),
              kStatusPumps | kStatusDecel | kStatusRevLimit);
    EXPECT_EQ(StatusFlagsOfWord("  DECEL"), kStatusDecel) << "seven characters of ScreenValue";
    EXPECT_EQ(StatusFlagsOfWord("decel"), 0);
}

TEST(LiveSamples, AFrameGivesTheReportedCellAndWhatTheFiltersLookAt) {
    CellSettling settling;
    LiveValues live = LiveAt({12, 11}, "12.3");
    live.StatusB = 64 | 4;
    live.WaterTemp = 66;
    const std::optional<AfrSample> sample = LiveSample(live, settling);
    ASSERT_TRUE(sample.has_value());
    EXPECT_EQ(sample->row, 12);
    EXPECT_EQ(sample->column, 11);
    EXPECT_EQ(sample->status, kStatusDecel);
    EXPECT_EQ(sample->water, 66);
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
