// SPDX-License-Identifier: GPL-3.0-or-later
// Samples sorted into cells: the statistics of a cell, the dropped counts, sorting again when a
// filter changes, and an analysis switching between live frames and a log.

#include "analysis/afr_analysis.h"
#include "analysis/afr_collector.h"
#include "analysis_fixtures.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// The spread is the sample standard deviation, dividing by one less than the count. For 14, 16, 15
// and 13 the mean is 14.5 and the squared deviations are 0.25 + 2.25 + 0.25 + 2.25 = 5. An empty
// cell and a one-sample cell both report 0.
TEST(CellStats, CountMeanMinMaxAndSampleStandardDeviation) {
    CellStats cell;
    EXPECT_TRUE(cell.Empty());
    EXPECT_EQ(cell.StdDev(), 0);
    cell.Add(14.0);
    EXPECT_EQ(cell.StdDev(), 0) << "one sample has no spread";
    for (const double afr : {16.0, 15.0, 13.0}) {
        cell.Add(afr);
    }
    EXPECT_EQ(cell.Count(), 4u);
    EXPECT_DOUBLE_EQ(cell.Mean(), 14.5);
    EXPECT_EQ(cell.Min(), 13.0);
    EXPECT_EQ(cell.Max(), 16.0);
    EXPECT_NEAR(cell.StdDev(), 1.2909944, 1e-6); // sqrt(5 / 3)
}

// Half the samples are 14.71 and half are 14.69, so the mean is 14.7 and the spread is 0.01.
// Dividing by 999999 instead of a million moves it far less than the 1e-6 allowed. The statistics
// must keep this small spread over a large mean across a million additions.
TEST(CellStats, AMillionNearlyEqualSamplesKeepAnExactSpread) {
    CellStats cell;
    for (int i = 0; i < 1000000; ++i) {
        cell.Add(14.7 + (i % 2 == 0 ? 0.01 : -0.01));
    }
    EXPECT_NEAR(cell.Mean(), 14.7, 1e-9);
    EXPECT_NEAR(cell.StdDev(), 0.01, 1e-6);
}

// GoodSample is kept by the default filters, and each spoilt copy here is dropped by one filter.
// Add reports either the cell the sample went into or the filter that dropped it. Samples counts
// all four, Accepted only the two in the cell, whose mean is (14 + 15) / 2 = 14.5.
TEST(AfrCollector, DroppedSamplesAreCountedAndChangingAFilterSortsAllAgain) {
    AfrCollector collector;
    AfrSample decel = GoodSample(5, 4, 17.0f);
    decel.status = kStatusDecel;
    AfrSample cold = GoodSample(5, 4, 12.0f);
    cold.water = 30;

    EXPECT_EQ(collector.Add(GoodSample(5, 4, 14.0f)).cell, (CellPosition{5, 4}));
    EXPECT_EQ(collector.Add(decel).droppedBy, AfrFilter::Decel);
    EXPECT_EQ(collector.Add(cold).droppedBy, AfrFilter::ColdWater);
    collector.Add(GoodSample(5, 4, 15.0f));
    EXPECT_EQ(collector.Cell({5, 4}).Count(), 2u);
    EXPECT_DOUBLE_EQ(collector.Cell({5, 4}).Mean(), 14.5);
    EXPECT_EQ(collector.Dropped(AfrFilter::Decel), 1u);
    EXPECT_EQ(collector.Dropped(AfrFilter::ColdWater), 1u);
    EXPECT_EQ(collector.Samples(), 4u);
    EXPECT_EQ(collector.Accepted(), 2u);

    // Turning Decel off through SetFilters sorts the samples already added again. The DECEL sample
    // at 17 now enters, giving (14 + 15 + 17) / 3 = 46 / 3, and its dropped count falls to 0. The
    // cold sample stays out.
    AfrFilterSettings noDecelFilter;
    noDecelFilter.Set(AfrFilter::Decel, false);
    collector.SetFilters(noDecelFilter);
    EXPECT_EQ(collector.Cell({5, 4}).Count(), 3u);
    EXPECT_NEAR(collector.Cell({5, 4}).Mean(), 46.0 / 3, 1e-9);
    EXPECT_EQ(collector.Dropped(AfrFilter::Decel), 0u);
    EXPECT_EQ(collector.Dropped(AfrFilter::ColdWater), 1u);

    // Clear forgets the cells and the sample count alike.
    collector.Clear();
    EXPECT_TRUE(collector.Cell({5, 4}).Empty());
    EXPECT_EQ(collector.Samples(), 0u);
}

// Add keeps counting into the cell past kMaxKeptSamples, but only that many samples are held.
// Sorting again after a filter change rebuilds the cell from the held ones, so the ten extra are
// gone.
TEST(AfrCollector, PastTheKeptSamplesNewOnesStillCountButASortKeepsOnlyTheKeptOnes) {
    AfrCollector collector;
    const std::size_t beyond = AfrCollector::kMaxKeptSamples + 10;
    for (std::size_t i = 0; i < beyond; ++i) {
        collector.Add(GoodSample(1, 1, 14.0f));
    }
    EXPECT_EQ(collector.Cell({1, 1}).Count(), beyond);
    AfrFilterSettings other;
    other.Set(AfrFilter::Pumps, false);
    collector.SetFilters(other);
    EXPECT_EQ(collector.Cell({1, 1}).Count(), AfrCollector::kMaxKeptSamples);
}

// OnFrame gives no cell until StartLive. Of ten frames in one cell, CellSettled drops the first
// three and seven are counted. A frame while paused adds to neither count; after StartLive again
// the cell's settling begins anew, so the next frame is the fourth CellSettled drop.
TEST(AfrAnalysis, LiveFramesCountOnlyWhileCollecting) {
    AfrAnalysis analysis(LoadedAxes(0));
    const LiveValues live = LiveAt({6, 4}, "15.5");
    EXPECT_FALSE(analysis.OnFrame(live).cell.has_value()) << "nothing before Start";
    analysis.StartLive();
    for (int frame = 0; frame < 10; ++frame) {
        analysis.OnFrame(live);
    }
    EXPECT_EQ(analysis.Cell({6, 4}).Count(), 7u) << "the first 3 frames in the cell settle";
    EXPECT_EQ(analysis.Collector().Dropped(AfrFilter::CellSettled), 3u);
    analysis.PauseLive();
    analysis.OnFrame(live);
    EXPECT_EQ(analysis.Cell({6, 4}).Count(), 7u);
    analysis.StartLive();
    analysis.OnFrame(live);
    EXPECT_EQ(analysis.Collector().Dropped(AfrFilter::CellSettled), 4u)
        << "after a pause the cell settles again";
}

// Five live frames in cell {1, 1} leave two counted once three settle. UseLog switches the source
// to the log and stops collecting, so the cells shown are the log's, built from six records at
// 4000 rpm and 4 psi.
TEST(AfrAnalysis, ALogReplacesTheLiveCellsAndFollowsTheAxes) {
    AfrAnalysis analysis(LoadedAxes(0));
    analysis.StartLive();
    for (int frame = 0; frame < 5; ++frame) {
        analysis.OnFrame(LiveAt({1, 1}));
    }
    RecordValues values;
    values.rpm = "4000";
    values.load = " 04psi";
    std::string log;
    for (int n = 1; n <= 6; ++n) {
        log += Record(n, values);
    }
    analysis.UseLog(log, "run.KVL");
    EXPECT_EQ(analysis.Source(), AfrSource::Log);
    EXPECT_FALSE(analysis.Collecting());
    EXPECT_TRUE(analysis.Cell({1, 1}).Empty()) << "the log's cells are shown";
    EXPECT_EQ(analysis.Cell({8, 9}).Count(), 3u) << "4000 rpm is the Load row; 4 psi column 9";

    // The 41 psi set: 4 psi now lies halfway between 2 and 6 psi, columns 6 and 7.
    EXPECT_TRUE(analysis.SetAxes(LoadedAxes(2)));
    EXPECT_TRUE(analysis.Cell({8, 9}).Empty());
    EXPECT_EQ(analysis.Cell({8, 6}).Count(), 3u);
    // The first SetAxes call returned true and moved the log's three samples to column 6; the same
    // axes a second time return false.
    EXPECT_FALSE(analysis.SetAxes(LoadedAxes(2)));

    // While the log is shown the live collection is held untouched. StartLive puts the log away,
    // so its record count goes to 0, and the two live samples in {1, 1} come back.
    EXPECT_EQ(analysis.LiveSamples(), 5u) << "the live collection is set aside, whole";
    analysis.StartLive();
    EXPECT_EQ(analysis.Source(), AfrSource::Live);
    EXPECT_TRUE(analysis.Cell({8, 6}).Empty()) << "the log is put away";
    EXPECT_EQ(analysis.Cell({1, 1}).Count(), 2u) << "and the live cells are back";
    EXPECT_EQ(analysis.Log().records, 0u);
}

} // namespace
} // namespace kv::test
