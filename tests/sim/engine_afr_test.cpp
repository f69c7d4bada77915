// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's AFR: the engine runs at the AFR table's value in the cell the ECU runs, the
// ECU's fuel cuts and enrichments change it with the status bits that report them, and the
// console's own AFR analysis of a live drive finds the table again, with the filters and only
// with them.

#include "analysis/afr_analysis.h"
#include "analysis/afr_suggestions.h"
#include "console_feed.h"
#include "formats/axis_labels.h"
#include "scratch_folder.h"
#include "sim/ecu_model.h"
#include "sim/engine_afr.h"
#include "sim/sim_options.h"
#include "tables/matrix_dump.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace kv::sim {
namespace {

using test::ConsoleEnd;

constexpr double kFrameSeconds = 1.0 / 24; // a frame of about 80 characters at 1920 a second

TEST(EngineAfr, TheDefaultTableIsRichAtIdleWithAFewLeanCells) {
    const AfrTable& table = DefaultEngineAfrTable();
    int lean = 0;
    int nearStoichiometric = 0;
    ForEachCell([&](CellPosition cell) {
        const double afr = At(table, cell);
        lean += afr > 15.0 ? 1 : 0;
        nearStoichiometric += std::abs(afr - 14.7) <= 0.1 ? 1 : 0;
    });
    EXPECT_EQ(lean, 5);
    EXPECT_GT(nearStoichiometric, 128) << "most of the map is well tuned";
    EXPECT_LT(At(table, {2, 3}), 13.6) << "idle: 1000 rpm, 20 Hg";
    EXPECT_LT(At(table, {12, 11}), 13.2) << "rich on boost";
    EXPECT_DOUBLE_EQ(At(table, {6, 4}), 15.5) << "the top of the cruise load";
}

TEST(EngineAfr, TheEcusCutsAndEnrichmentsChangeTheMixture) {
    using namespace status;
    AfrTable table = FilledCells(14.0);
    At(table, {3, 5}) = 15.0;
    struct Case {
        const char* name;
        int a;
        int b;
        double water;
        double pump;
        double afr;
    };
    const Case cases[] = {
        {"the cell's own value", 0, 0, 85, 0, 15.0},
        {"DECEL: fuel cut", 0, kDecel, 85, 0, 19.5},
        {"RPMcut", 0, kRpmCut, 85, 0, 18.0},
        {"REVlim", 0, kRevLimit, 85, 0, 17.5},
        {"BSTcut", 0, kBoostCut, 85, 0, 17.0},
        {"Pumps: acceleration enrichment", kPumps, 0, 85, 1, 12.5},
        {"Pumps fading", kPumps, 0, 85, 0.2, 14.5},
        {"warming up at 40 degrees", 0, 0, 40, 0, 14.1},
        {"IDLE changes nothing", kIdle, 0, 85, 0, 15.0},
    };
    for (const Case& c : cases) {
        EngineOutputs out;
        out.row = 3;
        out.column = 5;
        out.status = {kFlagBase | c.a, kFlagBase | c.b, kFlagBase, kFlagBase, kFlagBase, kFlagBase};
        EngineValues engine;
        engine.water = c.water;
        engine.pump = c.pump;
        EXPECT_NEAR(EngineAfr(table, out, engine), c.afr, 1e-9) << c.name;
    }
}

// A warm engine on the map table page ("z"), its frames through the console's receiver and
// decoder into the console's AFR analysis. The model is moved on in the given number of steps
// a frame: one, or many short ones as the simulator's run loop does between the characters it
// hands on.
class LiveAnalysisOfADrive : public ::testing::TestWithParam<int> {
  protected:
    LiveAnalysisOfADrive() : model(Settings()), analysis(Axes()) {
        model.HandleKey('*');
        model.HandleKey('z');
        analysis.StartLive();
    }

    static EcuSettings Settings() {
        EcuSettings settings;
        settings.warm = true;
        return settings;
    }
    static AnalysisAxes Axes() {
        AxisLabels16 rows;
        for (int row = 1; row <= 16; ++row) {
            rows.at(static_cast<std::size_t>(row - 1)) = RowHeaderCaption(48, row, false);
        }
        return AxesFromHeaders(rows, LoadAxisSet(48, "z"), 48);
    }

    void Drive(double seconds) {
        const int steps = GetParam();
        for (double t = 0; t < seconds; t += kFrameSeconds) {
            for (int step = 0; step < steps; ++step) {
                model.Advance(kFrameSeconds / steps);
            }
            const std::optional<std::string> frame = model.NextFrame();
            ASSERT_TRUE(frame.has_value());
            console.Feed(*frame);
            analysis.OnFrame(console.Live());
        }
    }

    // The largest difference between a confident cell's mean and the table.
    double WorstConfidentCell() const {
        double worst = 0;
        ForEachCell([&](CellPosition cell) {
            const CellStats& stats = analysis.Cell(cell);
            if (IsConfident(stats, kDefaultConfidenceThreshold)) {
                worst = std::max(worst, std::abs(stats.Mean() - At(DefaultEngineAfrTable(), cell)));
            }
        });
        return worst;
    }

    EcuModel model;
    ConsoleEnd console;
    AfrAnalysis analysis;
};

TEST_P(LiveAnalysisOfADrive, OneLapShowsTheLeanCruiseCellWithTheSuggestionTheTableImplies) {
    Drive(EngineMotion::kLoopSeconds);
    const CellStats& lean = analysis.Cell({6, 4});
    ASSERT_GE(lean.Count(), static_cast<unsigned>(kDefaultConfidenceThreshold));
    EXPECT_NEAR(lean.Mean(), 15.5, 0.15);
    EXPECT_NEAR(100 * SuggestedChange(lean.Mean(), analysis.Target({6, 4})), 5.4, 1.0)
        << "about 5 % more fuel";
    const CellStats& idle = analysis.Cell({2, 3});
    ASSERT_GE(idle.Count(), static_cast<unsigned>(kDefaultConfidenceThreshold));
    EXPECT_LT(SuggestedChange(idle.Mean(), analysis.Target({2, 3})), -0.07) << "rich at idle";
}

TEST_P(LiveAnalysisOfADrive, ThreeLapsFindTheTableAndTheLeanCellsOnThePull) {
    Drive(3 * EngineMotion::kLoopSeconds);
    EXPECT_LT(WorstConfidentCell(), 0.3);
    for (const CellPosition cell :
         {CellPosition{10, 10}, CellPosition{11, 11}, CellPosition{12, 12}, CellPosition{13, 12}}) {
        const CellStats& stats = analysis.Cell(cell);
        EXPECT_GE(stats.Count(), static_cast<unsigned>(kDefaultConfidenceThreshold))
            << cell.row << ',' << cell.column;
        EXPECT_GT(stats.Mean(), 15.2) << cell.row << ',' << cell.column;
    }
    const AfrCollector& collector = analysis.Collector();
    EXPECT_GT(collector.Dropped(AfrFilter::Decel), 100u);
    EXPECT_GT(collector.Dropped(AfrFilter::RevLimit), 0u);
    EXPECT_GT(collector.Dropped(AfrFilter::CellSettled), 100u);
    EXPECT_GT(collector.Dropped(AfrFilter::Pumps), 3 * 24u) << "the tip-in before each pull";
    EXPECT_LT(collector.Dropped(AfrFilter::Pumps), 3 * 24 * 4u) << "and nowhere else";
    EXPECT_EQ(collector.Dropped(AfrFilter::ColdWater), 0u) << "a warm engine";
    EXPECT_LE(collector.Dropped(AfrFilter::NotEngineCell), 1u)
        << "the table page in view mode; only the greeting's first frame is on the start page";

    // Without the filters the fuel cut's lean readings and the lagging sensor spoil the cells.
    AfrFilterSettings off;
    for (const AfrFilter filter : kAfrFilters) {
        off.Set(filter, false);
    }
    analysis.SetFilters(off);
    EXPECT_GT(WorstConfidentCell(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(StepsAFrame, LiveAnalysisOfADrive, ::testing::Values(1, 40));

TEST(EngineAfrOption, AnAfrTableFileReplacesTheDefault) {
    test::ScratchFolder folder;
    std::string csv = "RPM";
    for (int column = 1; column <= 16; ++column) {
        csv += ",L" + std::to_string(column);
    }
    csv += "\r\n";
    for (int row = 1; row <= 16; ++row) {
        csv += std::to_string(row * 500);
        for (int column = 1; column <= 16; ++column) {
            csv += row == 2 && column == 3 ? ",12.1" : ",14.9";
        }
        csv += "\r\n";
    }
    std::ofstream(folder.Path("afr.csv"), std::ios::binary) << csv;
    const ParsedOptions parsed = ParseOptions({"--afr-table", folder.Path("afr.csv")});
    ASSERT_EQ(parsed.error, "");
    EXPECT_DOUBLE_EQ(At(parsed.options.ecu.afrTable, {2, 3}), 12.1);
    EXPECT_DOUBLE_EQ(At(parsed.options.ecu.afrTable, {16, 16}), 14.9);

    std::ofstream(folder.Path("short.csv"), std::ios::binary) << "14.7,14.7\r\n";
    const std::string error = ParseOptions({"--afr-table", folder.Path("short.csv")}).error;
    EXPECT_NE(error.find("--afr-table"), std::string::npos) << error;
    EXPECT_NE(error.find("16 x 16"), std::string::npos) << error;
}

} // namespace
} // namespace kv::sim
