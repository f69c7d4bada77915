// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/components/strip_chart_data.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace kv {
namespace {

// A chart of `channels` channels holding `samples` samples; channel c at sample s holds
// 100 * c + s, so every value tells where it came from.
StripChartData Filled(int channels, int samples) {
    // Values go in sample by sample, each sample filling every channel before the next. Sample
    // numbers start at 1.
    StripChartData data(channels);
    for (int s = 1; s <= samples; ++s) {
        for (int c = 0; c < channels; ++c) {
            data.addValue(c, 100.0 * c + s);
        }
    }
    return data;
}

TEST(StripChartData, ChannelsGrowOnTheirOwn) {
    StripChartData data(2);
    // The logger adds its channels in a mixed order; each value is its channel's next sample.
    data.addValue(1, 10);
    data.addValue(0, 1);
    data.addValue(0, 2);
    // pointCount follows the longest channel: channel 0 has two values and channel 1 has one.
    EXPECT_EQ(data.pointCount(), 2);
    EXPECT_EQ(data.channelPointCount(0), 2);
    EXPECT_EQ(data.channelPointCount(1), 1);
    // valueAt numbers each channel's samples from 1.
    EXPECT_EQ(data.valueAt(0, 2), 2.0);
    EXPECT_EQ(data.valueAt(1, 1), 10.0);
    // Sample 0, a sample past a channel's own end and a sample past the chart's end all give
    // nullopt.
    EXPECT_EQ(data.valueAt(1, 2), std::nullopt);
    EXPECT_EQ(data.valueAt(0, 0), std::nullopt);
    EXPECT_EQ(data.valueAt(0, 3), std::nullopt);
}

TEST(StripChartData, AddSampleFillsChannelsInOrder) {
    StripChartData data(3);
    const double first[] = {1, 2, 3};
    const double second[] = {4, 5};
    // Each array fills channels from 0 upward. The two-value array leaves channel 2 one value
    // short, so its sample 2 is empty while pointCount is 2.
    data.addSample(first);
    data.addSample(second);
    EXPECT_EQ(data.pointCount(), 2);
    EXPECT_EQ(data.valueAt(1, 2), 5.0);
    EXPECT_EQ(data.valueAt(2, 2), std::nullopt);
    const double tooMany[] = {1, 2, 3, 4};
    // Four values on three channels throw out_of_range.
    EXPECT_THROW(data.addSample(tooMany), std::out_of_range);
}

TEST(StripChartData, ChannelOutsideTheChartThrows) {
    StripChartData data(9);
    // With nine channels the valid indices are 0 to 8, so 9 and -1 both throw.
    EXPECT_THROW(data.addValue(9, 1), std::out_of_range);
    EXPECT_THROW(data.addValue(-1, 1), std::out_of_range);
    EXPECT_THROW(data.valueAtCursor(9), std::out_of_range);
    EXPECT_THROW(data.statistics(12), std::out_of_range);
    // None of the failed adds stored anything.
    EXPECT_EQ(data.pointCount(), 0);
}

TEST(StripChartData, WindowFollowsTheLatestSamplesOverTheSpan) {
    StripChartData data = Filled(1, 30);
    // The span defaults to 50. With 30 samples, fewer than the span, the window stays at 0 to 50.
    EXPECT_EQ(data.span(), 50);
    EXPECT_EQ(data.lowerBound(), 0);
    EXPECT_EQ(data.upperBound(), 50);
    for (int s = 31; s <= 120; ++s) {
        data.addValue(0, s);
    }
    // After 120 samples the window ends at the latest sample and starts one span before it: 120 -
    // 50 = 70.
    EXPECT_EQ(data.lowerBound(), 70);
    EXPECT_EQ(data.upperBound(), 120);
    // Paging moves the window until the next sample arrives.
    data.setWindow(0, 50);
    EXPECT_EQ(data.lowerBound(), 0);
    data.addValue(0, 121);
    // Sample 121 brings the window back to follow the latest sample: 71 to 121.
    EXPECT_EQ(data.lowerBound(), 71);
    EXPECT_EQ(data.upperBound(), 121);
}

TEST(StripChartData, RedrawOfALongLogShowsItWhole) {
    // The logger's redraw: clear, span 50, one sample per record, then span = point count.
    StripChartData data(9);
    data.setPaused(true);
    data.setPaused(false);
    data.clear();
    data.setSpan(50);
    // Assigning Filled(9, 120) replaces the whole object, samples and settings alike, before the
    // span is set to its 120 points.
    data = Filled(9, 120);
    data.setSpan(data.pointCount());
    EXPECT_EQ(data.pointCount(), 120);
    EXPECT_EQ(data.lowerBound(), 0);
    EXPECT_EQ(data.upperBound(), 120);
    // Home of the logger: window 0 to 50, cursor 1.
    data.setWindow(0, 50);
    data.setCursor(1);
    // Channel 4 at sample 1 holds 100 * 4 + 1 = 401.
    EXPECT_EQ(data.valueAtCursor(4), 401);
}

TEST(StripChartData, ClearEmptiesSamplesAndMarkersButKeepsSettings) {
    StripChartData data = Filled(2, 80);
    // A marker and new settings are added so the clear can be seen to drop the marker and keep the
    // settings.
    data.addMarker(-16, 0x000000, 0, "IDLE");
    data.setSpan(16);
    data.setCursor(5);
    data.clear();
    EXPECT_EQ(data.pointCount(), 0);
    EXPECT_EQ(data.channelPointCount(1), 0);
    EXPECT_TRUE(data.markers().empty());
    // After clear the window runs from 0 to the kept span of 16.
    EXPECT_EQ(data.lowerBound(), 0);
    EXPECT_EQ(data.upperBound(), 16);
    EXPECT_EQ(data.span(), 16);
    EXPECT_EQ(data.cursor(), 5);
    EXPECT_EQ(data.valueAtCursor(0), 0); // no sample there any more
    data.addValue(0, 7);
    EXPECT_EQ(data.valueAt(0, 1), 7.0); // numbering starts again at 1
}

TEST(StripChartData, PausedChartTakesNoSamplesOrMarkers) {
    StripChartData data = Filled(2, 3);
    data.setPaused(true);
    // While paused, addValue and addMarker return false and store nothing.
    EXPECT_FALSE(data.addValue(0, 99));
    EXPECT_FALSE(data.addMarker(-16, 0, 0));
    EXPECT_EQ(data.pointCount(), 3);
    EXPECT_TRUE(data.markers().empty());
    data.setPaused(false);
    EXPECT_TRUE(data.addValue(0, 99));
    // Resuming continues the numbering, so channel 0's next value is sample 4.
    EXPECT_EQ(data.valueAt(0, 4), 99.0);
}

TEST(StripChartData, CapacityDropsTheOldestButKeepsNumbers) {
    StripChartData data(2);
    // A capacity of 5 keeps the last five values of each channel while sample numbers run on.
    data.setCapacity(5);
    for (int s = 1; s <= 8; ++s) {
        data.addValue(0, s);
        // Markers are added right after samples 3 and 6 and stand at those samples.
        if (s % 3 == 0) {
            data.addMarker(-20, 0xFF0000, 1);
        }
    }
    EXPECT_EQ(data.pointCount(), 8);
    // pointCount still counts all eight samples, but only samples 4 to 8 are held, so sample 3
    // reads nullopt.
    EXPECT_EQ(data.channelValues(0).size(), 5u);
    EXPECT_EQ(data.firstSample(0), 4);
    EXPECT_EQ(data.valueAt(0, 3), std::nullopt);
    EXPECT_EQ(data.valueAt(0, 4), 4.0);
    EXPECT_EQ(data.valueAt(0, 8), 8.0);
    // Statistics cover the held values: minimum 4, and mean (4 + 5 + 6 + 7 + 8) / 5 = 6.
    EXPECT_DOUBLE_EQ(data.minimum(0), 4);
    EXPECT_DOUBLE_EQ(data.mean(0), 6);
    // The marker at sample 3 went with its sample; the one at 6 stays.
    ASSERT_EQ(data.markers().size(), 1u);
    EXPECT_EQ(data.markers().front().sample, 6);
    // Lowering the capacity trims at once.
    data.setCapacity(2);
    // At capacity 2 only samples 7 and 8 stay, and the marker at 6 goes with its sample.
    EXPECT_EQ(data.firstSample(0), 7);
    EXPECT_TRUE(data.markers().empty());
}

TEST(StripChartData, ValueAtCursorUsesTheNearestSample) {
    // Channel 0 at sample s holds s, and channel 1 holds 100 + s.
    StripChartData data = Filled(2, 16);
    const struct {
        double cursor;
        double channel0;
        double channel1;
    } cases[] = {
        {5, 5, 105}, {2.4, 2, 102}, {2.6, 3, 103}, {16, 16, 116},
        {0, 0, 0},   {17, 0, 0},    {-3, 0, 0},    {std::nan(""), 0, 0},
    };
    // The cursor reads the nearest sample: 2.4 reads sample 2 and 2.6 reads sample 3. A cursor
    // outside 1 to 16, or NaN, reads 0 on both channels.
    for (const auto& c : cases) {
        data.setCursor(c.cursor);
        EXPECT_EQ(data.valueAtCursor(0), c.channel0) << c.cursor;
        EXPECT_EQ(data.valueAtCursor(1), c.channel1) << c.cursor;
    }
}

TEST(StripChartData, StatisticsPerChannel) {
    StripChartData data(3);
    for (double rpm : {9.0, 65.0, 30.0, 20.0}) {
        data.addValue(0, rpm);
    }
    for (double load : {-12.0, -4.0, 7.0}) {
        data.addValue(1, load);
    }
    // The rpm mean is (9 + 65 + 30 + 20) / 4 = 31.
    const ChannelStatistics rpm = data.statistics(0);
    EXPECT_EQ(rpm.maximum, 65);
    EXPECT_EQ(rpm.minimum, 9);
    EXPECT_DOUBLE_EQ(rpm.mean, 31);
    EXPECT_EQ(rpm.count, 4);
    EXPECT_EQ(data.minimum(1), -12); // negative minimum, not clipped at 0
    EXPECT_EQ(data.maximum(1), 7);
    // (-12 - 4 + 7) / 3 = -3.
    EXPECT_DOUBLE_EQ(data.mean(1), -3);
    // An empty channel reports zeros.
    EXPECT_EQ(data.statistics(2).count, 0);
    EXPECT_EQ(data.maximum(2), 0);
    EXPECT_EQ(data.mean(2), 0);
}

TEST(StripChartData, StatisticsSkipNonFiniteValues) {
    StripChartData data(1);
    data.addValue(0, 4);
    data.addValue(0, std::nan(""));
    data.addValue(0, 8);
    // NaN counts as a sample in pointCount but is left out of the statistics, giving count 2 and
    // mean (4 + 8) / 2 = 6.
    EXPECT_EQ(data.statistics(0).count, 2);
    EXPECT_DOUBLE_EQ(data.mean(0), 6);
    EXPECT_EQ(data.pointCount(), 3);
}

TEST(StripChartData, MarkersStandAtTheLatestSample) {
    StripChartData data(9);
    data.addMarker(-16, 0x000000, 0, "IDLE"); // empty chart: sample 0
    data.addValue(3, 1);
    data.addValue(3, 2);
    // The marker takes the chart's latest sample number, which is 2 here, from channel 3's two
    // values.
    data.addMarker(-20, 0xFF0000, 1, "TPS");
    ASSERT_EQ(data.markers().size(), 2u);
    // A marker holds its sample first, then the arguments of addMarker in the order given.
    EXPECT_EQ(data.markers()[0], (StripMarker{0, -16, 0x000000, 0, "IDLE"}));
    EXPECT_EQ(data.markers()[1], (StripMarker{2, -20, 0xFF0000, 1, "TPS"}));
}

TEST(StripChartData, ChangingTheChannelCountKeepsWhatRemains) {
    StripChartData data = Filled(3, 4);
    // Channel 2 gets a fifth value, so pointCount is 5 before that channel is dropped.
    data.addValue(2, 999);
    data.setChannelCount(2);
    EXPECT_EQ(data.channelCount(), 2);
    EXPECT_EQ(data.pointCount(), 4); // the longer channel 2 went away
    EXPECT_EQ(data.valueAt(1, 4), 104.0);
    data.setChannelCount(0);
    // Asking for zero channels leaves one.
    EXPECT_EQ(data.channelCount(), 1);
}

// A long log kept outside the chart: channel c at sample s is 100 * c + s, a marker stands at
// every 10th sample. It counts the samples the chart reads.
class CountingSource : public StripSampleSource {
  public:
    explicit CountingSource(int count) : count_(count) {}
    int sampleCount() const override { return count_; }
    void Read(int first, int last, std::vector<std::vector<double>>& values,
              std::vector<StripMarker>& markers) const override {
        // read counts every sample asked for, so tests can bound how much the chart pulls from the
        // source.
        read += last - first + 1;
        for (int s = first; s <= last; ++s) {
            // Only the first two channels get values, which matches SourcedChart's two channels.
            for (std::size_t c = 0; c < values.size() && c < 2; ++c) {
                values[c].push_back(Value(static_cast<int>(c), s));
            }
            if (s % 10 == 0) {
                markers.push_back({s, -16, 0x000000, 0, ""});
            }
        }
    }
    double maximum(int channel) const override { return Value(channel, count_); }
    double minimum(int channel) const override { return Value(channel, 1); }
    // This is the sum of 100 * channel + s for s from 1 to count: 100 * channel * count + count *
    // (count + 1) / 2. For channel 0 and 100 samples it is 5050.
    double sum(int channel) const override {
        return 100.0 * channel * count_ + count_ * (count_ + 1.0) / 2;
    }
    int finiteCount(int) const override { return count_; }
    // Each fold is counted, and its values are built from the range's end samples without reading
    // any sample.
    StripFold Fold(int channel, int first, int last) const override {
        ++folds;
        return {Value(channel, first), Value(channel, last), Value(channel, first),
                Value(channel, last), false};
    }
    void MarkerKinds(int first, int last, std::vector<StripMarker>& markers) const override {
        // This is true when [first, last] contains a multiple of 10. For 1000 to 2000, 200 > 99
        // holds; for 11 to 19, 1 > 1 fails; for 11 to 20, 2 > 1 holds.
        if (last / 10 > (first - 1) / 10) {
            markers.push_back({first, -16, 0x000000, 0, ""});
        }
    }
    static double Value(int channel, int sample) { return 100.0 * channel + sample; }

    // The counters are mutable so the const overrides can update them.
    mutable int read = 0;
    mutable int folds = 0;

  private:
    int count_;
};

struct SourcedChart {
    // The source is kept as its own type so tests can read its counters after handing it to the
    // chart.
    explicit SourcedChart(int count) : source(std::make_shared<CountingSource>(count)) {
        data.setSource(source);
    }
    std::shared_ptr<CountingSource> source;
    // Declared after source, and the constructor body hands the source over once both members
    // exist.
    StripChartData data{2};
};

TEST(StripChartSource, TheSourceGivesTheFirstSamplesOfEveryChannel) {
    SourcedChart chart(1'000'000);
    StripChartData& data = chart.data;
    // The chart counts the source's million samples as its own, on each channel.
    EXPECT_EQ(data.pointCount(), 1'000'000);
    EXPECT_EQ(data.channelPointCount(1), 1'000'000);
    EXPECT_EQ(data.sourcedCount(), 1'000'000);
    // The window scrolled to the last 50 samples; only they and as many before were read.
    EXPECT_EQ(data.lowerBound(), 999'950);
    EXPECT_EQ(data.upperBound(), 1'000'000);
    // The window 999'950 to 1'000'000 holds 51 samples. At most that many more before it may be
    // read, which makes 102 in all.
    EXPECT_LE(chart.source->read, 2 * 51);
    EXPECT_EQ(data.valueAt(1, 1'000'000), CountingSource::Value(1, 1'000'000));
    // valueAt reads through to the source, where channel 0 at sample s holds s.
    EXPECT_EQ(data.valueAt(0, 999'990), 999'990.0);
    EXPECT_EQ(data.valueAt(0, 0), std::nullopt);
    EXPECT_EQ(data.valueAt(0, 1'000'001), std::nullopt);
}

TEST(StripChartSource, OnlyTheWindowAndAMarginAreHeldWithTheirMarkers) {
    SourcedChart chart(1'000'000);
    StripChartData& data = chart.data;
    // The windows sit at the start, in the middle, at an odd place and at the end.
    for (double lower : {0.0, 500'000.0, 123'456.0, 999'950.0}) {
        data.setWindow(lower, lower + 50);
        // At most 153 = 3 * 51 samples are held: the window, plus a margin of the same size on
        // each side.
        EXPECT_LE(data.heldCount(), 3 * 51) << lower; // the window's samples, as many each side
        // The held range starts no later than the window, or at sample 1 if that comes later, and
        // ends no earlier than the window.
        EXPECT_LE(data.heldFirst(), std::max(1.0, lower));
        EXPECT_GE(data.heldFirst() + data.heldCount() - 1, lower + 50);
        data.setCursor(lower + 7);
        // The cursor is read from held samples: channel 1 at lower + 7 holds 100 + lower + 7.
        EXPECT_EQ(data.valueAtCursor(1), CountingSource::Value(1, static_cast<int>(lower) + 7));
        // The markers held are those of the samples held, in order.
        const std::vector<StripMarker> markers = data.markers();
        ASSERT_FALSE(markers.empty());
        for (const StripMarker& m : markers) {
            EXPECT_GE(m.sample, data.heldFirst());
            EXPECT_LT(m.sample, data.heldFirst() + data.heldCount());
        }
        // Samples lower + 1 to lower + 50 contain five multiples of 10 wherever the window starts.
        // For 123'456 these are 123'460 to 123'500.
        EXPECT_EQ(
            data.markersBetween(static_cast<int>(lower) + 1, static_cast<int>(lower) + 50).size(),
            5u);
    }
    // Paging within the margin reads nothing again.
    data.setWindow(500'000, 500'050);
    const int read = chart.source->read;
    data.setWindow(500'050, 500'100);
    data.setWindow(499'950, 500'000);
    EXPECT_EQ(chart.source->read, read);
    // A sample far from the window is read alone and not kept.
    EXPECT_EQ(data.valueAt(1, 3), CountingSource::Value(1, 3));
    EXPECT_EQ(chart.source->read, read + 1);
    EXPECT_LE(data.heldFirst(), 499'950);
    EXPECT_GE(data.heldFirst() + data.heldCount() - 1, 500'100);
}

TEST(StripChartSource, AWideWindowHoldsNothingAndFoldsFromTheSource) {
    SourcedChart chart(1'000'000);
    StripChartData& data = chart.data;
    data.setSpan(data.pointCount()); // the whole log across the plot
    // A window as wide as the whole log holds no samples and no markers.
    EXPECT_EQ(data.heldCount(), 0);
    EXPECT_TRUE(data.markers().empty());
    const int read = chart.source->read;
    // The fold for 1000 to 2000 comes from one call to the source's Fold, and the marker kinds
    // come from MarkerKinds, with no sample read.
    const StripFold fold = data.fold(1, 1000, 2000);
    EXPECT_EQ(chart.source->folds, 1);
    EXPECT_EQ(fold.low, CountingSource::Value(1, 1000));
    EXPECT_EQ(fold.high, CountingSource::Value(1, 2000));
    EXPECT_EQ(data.markerKindsBetween(1000, 2000).size(), 1u);
    EXPECT_EQ(chart.source->read, read);
    // A window just narrow enough is held, and folds from what is held.
    data.setWindow(0, StripChartData::kHeldViewLimit);
    EXPECT_GE(data.heldCount(), StripChartData::kHeldViewLimit);
    const StripFold held = data.fold(0, 11, 30);
    // The fold count stays at 1, because this fold is made from held samples. Its first and last
    // read 11 and 30.
    EXPECT_EQ(chart.source->folds, 1);
    EXPECT_EQ(held.first, 11);
    EXPECT_EQ(held.last, 30);
}

TEST(StripChartSource, SamplesAddedFollowTheSourceAndCountInTheStatistics) {
    SourcedChart chart(100);
    StripChartData& data = chart.data;
    // The added values become sample 101, after the source's 100.
    data.addValue(0, 1000);
    data.addValue(1, -5);
    data.addMarker(-20, 0xFF0000, 1);
    EXPECT_EQ(data.pointCount(), 101);
    EXPECT_EQ(data.valueAt(0, 101), 1000.0);
    EXPECT_EQ(data.valueAt(0, 100), 100.0);
    // The window follows the new sample: 101 - 50 = 51.
    EXPECT_EQ(data.lowerBound(), 51);
    EXPECT_EQ(data.markersBetween(101, 101).size(), 1u);
    // Statistics combine the source's sums with the added value: count 101, mean (5050 + 1000) /
    // 101, and minimum 1 from the source.
    const ChannelStatistics rpm = data.statistics(0);
    EXPECT_EQ(rpm.count, 101);
    EXPECT_EQ(rpm.maximum, 1000);
    EXPECT_EQ(rpm.minimum, 1);
    EXPECT_DOUBLE_EQ(rpm.mean, (5050.0 + 1000) / 101);
    // Channel 1's minimum is the added -5, below the source's lowest value there, 101.
    EXPECT_EQ(data.minimum(1), -5);
    // A clear lets go of the source.
    data.clear();
    EXPECT_EQ(data.pointCount(), 0);
    EXPECT_EQ(data.sourcedCount(), 0);
    EXPECT_EQ(data.valueAt(0, 5), std::nullopt);
    EXPECT_EQ(data.statistics(0).count, 0);
}

} // namespace
} // namespace kv
