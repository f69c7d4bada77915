// SPDX-License-Identifier: GPL-3.0-or-later
// A logger log of the simulator's drive: the simulator's frames through the console's own
// receiver and decoder, one record every logger tick as the logger window writes it, 500 of
// them from the tip-in before a pull over two pulls, two lifts with their fuel cut and a stop.
// The records carry the console's status word, never DECEL or REVlim, so only what the log
// holds can keep the fuel cut and the limiter out of the cells. Against the engine's own AFR
// table, no cell may then be more than 3 % off.

#include "analysis/afr_analysis.h"
#include "analysis/afr_suggestions.h"
#include "console_feed.h"
#include "formats/axis_labels.h"
#include "formats/log_text.h"
#include "sim/ecu_model.h"
#include "tables/matrix_dump.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

constexpr double kFrameSeconds = 1.0 / 24; // a frame of about 80 characters at 1920 a second
constexpr double kLoggerTick = 0.175;      // the logger window's Timer1
constexpr int kLoggerRecords = 500;        // the logger's limit
constexpr double kLogStart = 29.5;         // just before the first pull's tip-in
// Cells with this many samples are compared: far fewer than the default threshold asks, so
// that one log of 87 seconds shows more than idle and cruise.
constexpr int kThreshold = 4;
constexpr double kWorstPercent = 3.0;

AnalysisAxes GridAxes(int statusE) {
    AxisLabels16 rows;
    for (int row = 1; row <= 16; ++row) {
        rows.at(static_cast<std::size_t>(row - 1)) = RowHeaderCaption(statusE, row, false);
    }
    return AxesFromHeaders(rows, LoadAxisSet(statusE, "z"), statusE);
}

// The log text a logger window would hold after recording the drive.
std::string LoggerLogOfTheDrive(const sim::EcuSettings& settings) {
    sim::EcuModel model(settings);
    sim::test::ConsoleEnd console;
    model.HandleKey('*');
    model.HandleKey('z');
    std::string log = BuildLogHeader(LogRecorder::LoggerWindow, {2024, 5, 17, 9, 0, 0});
    double time = 0;
    double nextRecord = kLogStart;
    int records = 0;
    while (records < kLoggerRecords) {
        model.Advance(kFrameSeconds);
        time += kFrameSeconds;
        if (const std::optional<std::string> frame = model.NextFrame()) {
            console.Feed(*frame);
        }
        if (time >= nextRecord) {
            nextRecord += kLoggerTick;
            ++records;
            log += BuildLogRecord(console.state, records, console.Live().AfrText);
        }
    }
    return log;
}

struct WorstCell {
    CellPosition cell;
    double percent = 0;
    std::uint32_t count = 0;
};

// The confident cell furthest from the engine's table, in percent of suggested change.
WorstCell WorstAgainstTable(const AfrAnalysis& analysis, const AfrTable& table) {
    WorstCell worst;
    ForEachCell([&](CellPosition cell) {
        const CellStats& stats = analysis.Cell(cell);
        if (!IsConfident(stats, kThreshold)) {
            return;
        }
        const double percent = 100 * SuggestedChange(stats.Mean(), At(table, cell));
        if (std::abs(percent) > std::abs(worst.percent)) {
            worst = {cell, percent, stats.Count()};
        }
    });
    return worst;
}

class SimulatorDriveLog : public ::testing::TestWithParam<int> {};

TEST_P(SimulatorDriveLog, GivesNoCellBeyondThreePercentThatTheEnginesTableDoesNotHave) {
    sim::EcuSettings settings;
    settings.warm = true;
    settings.statusE |= GetParam(); // the speed and boost ranges
    const std::string log = LoggerLogOfTheDrive(settings);

    AfrAnalysis analysis(GridAxes(settings.statusE));
    analysis.UseLog(log, "drive.KVL");
    ASSERT_EQ(analysis.Log().records, 500u);
    ASSERT_EQ(analysis.Log().damaged, 0u);
    EXPECT_FALSE(analysis.FilterApplies(AfrFilter::Decel)) << "no DECEL in a logger log";

    const AfrCollector& collector = analysis.Collector();
    EXPECT_GT(collector.Dropped(AfrFilter::Overrun), 40u) << "two lifts of six seconds";
    EXPECT_GT(collector.Dropped(AfrFilter::Limiter), 0u) << "the tops of the pulls";
    int compared = 0;
    ForEachCell([&](CellPosition cell) {
        compared += IsConfident(analysis.Cell(cell), kThreshold) ? 1 : 0;
    });
    EXPECT_GE(compared, 6) << "idle, pulling away and cruise";

    const WorstCell worst = WorstAgainstTable(analysis, settings.afrTable);
    EXPECT_LE(std::abs(worst.percent), kWorstPercent)
        << "cell " << worst.cell.row << ',' << worst.cell.column << " (" << worst.count
        << " samples) is " << worst.percent << " % off the engine's table";

    // The lean cruise cell of the 20 psi set (3000 rpm, 15 Hg) is found as the engine runs it.
    if (GetParam() == 0) {
        const CellStats& lean = analysis.Cell({6, 4});
        ASSERT_GE(lean.Count(), static_cast<unsigned>(kDefaultConfidenceThreshold));
        EXPECT_NEAR(lean.Mean(), 15.5, 0.2);
    }

    // The lifts' fuel cut passes through the column of the closed throttle's vacuum, a few
    // records in each row: without the filters of what the log holds it shows there as a
    // third too lean, with them nothing of it does.
    const int liftColumn = NearestColumn(analysis.Axes(), -24, 0);
    const auto liftCells = [&] {
        int lean = 0;
        for (int row = 5; row <= 13; ++row) {
            const CellStats& stats = analysis.Cell({row, liftColumn});
            lean += !stats.Empty() && stats.Mean() > 18 ? 1 : 0;
        }
        return lean;
    };
    EXPECT_EQ(liftCells(), 0);
    AfrFilterSettings without = analysis.Filters();
    without.Set(AfrFilter::Overrun, false);
    without.Set(AfrFilter::Limiter, false);
    without.Set(AfrFilter::AfrBand, false);
    analysis.SetFilters(without);
    EXPECT_GE(liftCells(), 4);
}

// The 9000 rpm range with the 20 psi set, the 12000 rpm range with the 41 psi set.
INSTANTIATE_TEST_SUITE_P(Ranges, SimulatorDriveLog, ::testing::Values(0, 4 | 2));

} // namespace
} // namespace kv::test
