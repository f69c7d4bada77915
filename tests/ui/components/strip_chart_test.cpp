// SPDX-License-Identifier: GPL-3.0-or-later
#include "paint_counter.h"
#include "ui/components/strip_chart.h"
#include "ui/components/strip_chart_painter.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace kv {
namespace {

// The main window's REFs chart: two traces, 16 points across.
class RefsChartTest : public testing::Test {
  protected:
    // Channel 0 at point p holds 10 + p and channel 1 holds 5 + p, so sample 6 reads 16 and 11.
    RefsChartTest() {
        chart.resize(385, 281);
        chart.setChannelCount(2);
        chart.setSpan(16);
        // A scale of 0 to 50 keeps every value, which run from 6 to 26, inside the plot.
        chart.setScale(0, 50);
        for (int point = 1; point <= 16; ++point) {
            const double values[] = {10.0 + point, 5.0 + point};
            chart.addSample(values);
        }
    }

    // Gives the pixel of a sample and value through the same layout the chart paints with, at its
    // current size and settings. toPoint rounds to whole pixels.
    QPoint PointOf(double sample, double value) const {
        return LayoutStripChart(chart, chart.size()).pointAt(sample, value).toPoint();
    }

    StripChart chart;
    // Declared after chart, so the counter wraps the built widget.
    test::PaintCounter paints{chart};
};

TEST_F(RefsChartTest, ManySamplesRepaintOnce) {
    // A whole REFs plot (or a burst of log samples) arrives within one event-loop pass.
    const int painted = paints.PaintsDuring([&] {
        chart.clear();
        for (int point = 1; point <= 16; ++point) {
            chart.addValue(1, 0);
            chart.addValue(0, point);
        }
    });
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(chart.pointCount(), 16);
}

TEST_F(RefsChartTest, PausedChartIgnoresSamplesWithoutRepainting) {
    chart.setPaused(true);
    // While paused, the value is dropped and no repaint is asked for.
    EXPECT_EQ(paints.PaintsDuring([&] { chart.addValue(0, 1); }), 0);
    EXPECT_EQ(chart.pointCount(), 16);
    EXPECT_TRUE(chart.paused());
}

// Each setter has a name so SCOPED_TRACE can tell which one failed.
struct Setter {
    const char* name;
    std::function<void(StripChart&)> apply;
};

TEST_F(RefsChartTest, SettersRepaintOnlyOnChange) {
    // Each value must differ from the chart's state at that point in the list, so that the first
    // call is a real change.
    const Setter setters[] = {
        {"title", [](StripChart& c) { c.setTitle("Ignit MAP"); }},
        {"x axis", [](StripChart& c) { c.setXAxisTitle("RPM"); }},
        {"y axis", [](StripChart& c) { c.setYAxisTitle("(mS)"); }},
        {"ticks",
         [](StripChart& c) {
             c.setXTickLabels({"1000", "2000"});
         }},
        {"scale", [](StripChart& c) { c.setScale(0, 12.5); }},
        {"levels", [](StripChart& c) { c.setLevels(10, 0); }},
        {"caption", [](StripChart& c) { c.setCaption(9, "12.34"); }},
        {"caption colour", [](StripChart& c) { c.setCaptionColour(9, Qt::red); }},
        {"background", [](StripChart& c) { c.setBackgroundColour(QColor(255, 0, 0)); }},
        {"plot", [](StripChart& c) { c.setPlotColour(Qt::white); }},
        {"grid", [](StripChart& c) { c.setGridColour(QColor(192, 192, 192)); }},
        {"text", [](StripChart& c) { c.setTextColour(Qt::yellow); }},
        {"cursor", [](StripChart& c) { c.setCursor(5); }},
        {"window", [](StripChart& c) { c.setWindow(2, 12); }},
        {"visible", [](StripChart& c) { c.setChannelVisible(1, false); }},
        {"line width", [](StripChart& c) { c.setChannelLineWidth(0, 1); }},
        {"trace colour", [](StripChart& c) { c.setChannelColour(0, Qt::black); }},
        {"legend", [](StripChart& c) { c.setChannelName(0, "RPM"); }},
        {"orientation", [](StripChart& c) { c.setOrientation(StripChart::kVertical); }},
        {"display mode", [](StripChart& c) { c.setDisplayMode(StripChart::kDisplayWrap); }},
    };
    // The setters run in turn on one chart. The second call of each sets the value just set and
    // must ask for no repaint.
    for (const Setter& setter : setters) {
        SCOPED_TRACE(setter.name);
        EXPECT_GE(paints.PaintsDuring([&] { setter.apply(chart); }), 1);
        EXPECT_EQ(paints.PaintsDuring([&] { setter.apply(chart); }), 0);
    }
}

TEST_F(RefsChartTest, CaptionSlotsHoldTheirTexts) {
    chart.setCaption(9, "16.00");
    chart.setCaption(10, "11.00");
    EXPECT_EQ(chart.caption(9), "16.00");
    EXPECT_EQ(chart.caption(10), "11.00");
    // A slot never set reads empty.
    EXPECT_EQ(chart.caption(0), "");
    // Slots below the channel count take their channel's colour unless given their own.
    EXPECT_EQ(chart.captionColour(1), chart.channelColour(1));
    chart.setCaptionColour(9, Qt::red);
    EXPECT_EQ(chart.captionColour(9), QColor(Qt::red));
    chart.clearCaptions();
    EXPECT_EQ(chart.caption(9), "");
    EXPECT_EQ(chart.caption(10), "");
    // kCaptionSlots is one past the last slot, so it throws, as -1 does.
    EXPECT_THROW(chart.setCaption(StripChart::kCaptionSlots, "x"), std::out_of_range);
    EXPECT_THROW(chart.caption(-1), std::out_of_range);
}

TEST_F(RefsChartTest, ChannelSettingsDoNotTouchTheSamples) {
    chart.setChannelVisible(0, false);
    chart.setChannelLineWidth(0, 1);
    EXPECT_FALSE(chart.channelVisible(0));
    EXPECT_EQ(chart.channelLineWidth(0), 1);
    // A width of 0 is not taken, so the width stays 1.
    chart.setChannelLineWidth(0, 0);
    EXPECT_EQ(chart.channelLineWidth(0), 1);
    chart.setChannelVisible(0, true);
    // Hiding the channel and changing its width leave all 16 samples of channel 0 in place.
    EXPECT_EQ(chart.data().channelPointCount(0), 16);
    chart.setCursor(4);
    // Channel 0 at sample 4 holds 10 + 4 = 14.
    EXPECT_EQ(chart.valueAtCursor(0), 14);
    // With two channels, index 2 and index -1 both throw.
    EXPECT_THROW(chart.setChannelVisible(2, true), std::out_of_range);
    EXPECT_THROW(chart.channelColour(-1), std::out_of_range);
}

TEST_F(RefsChartTest, HiddenChannelIsNotDrawn) {
    chart.setChannelColour(0, QColor(255, 0, 0));
    chart.setChannelColour(1, QColor(0, 0, 255));
    // Counts pixels of exactly the trace red. Channel 1 is blue, so it adds none.
    const auto redPixels = [&] {
        const QImage image = chart.grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
            }
        }
        return count;
    };
    // More than 50 red pixels show the trace is drawn; once it is hidden, none remain.
    EXPECT_GT(redPixels(), 50);
    chart.setChannelVisible(0, false);
    EXPECT_EQ(redPixels(), 0);
}

TEST_F(RefsChartTest, PointCountZeroClears) {
    chart.addMarker(-16, Qt::black, MarkerShape::Triangle, "IDLE");
    // A point count of 0 empties both samples and markers.
    chart.setPointCount(0);
    EXPECT_EQ(chart.pointCount(), 0);
    EXPECT_TRUE(chart.data().markers().empty());
}

TEST_F(RefsChartTest, MouseMovesTheCursorAndReportsPressAndRelease) {
    QSignalSpy pressed(&chart, &StripChart::pressed);
    QSignalSpy released(&chart, &StripChart::released);
    QSignalSpy moved(&chart, &StripChart::cursorMoved);

    QTest::mousePress(&chart, Qt::LeftButton, {}, PointOf(6.2, 25));
    ASSERT_EQ(pressed.count(), 1);
    // pressed carries the plot position. The tolerances allow for the pixel rounding in PointOf.
    EXPECT_NEAR(pressed.at(0).at(0).toDouble(), 6.2, 0.1);
    EXPECT_NEAR(pressed.at(0).at(1).toDouble(), 25, 0.5);
    ASSERT_EQ(moved.count(), 1);
    // The cursor snaps to the nearest sample, 6, where channel 0 holds 16.
    EXPECT_EQ(moved.at(0).at(0).toDouble(), 6); // the nearest sample
    EXPECT_EQ(chart.cursor(), 6);
    EXPECT_EQ(chart.valueAtCursor(0), 16);
    EXPECT_EQ(released.count(), 0);

    // With the button held, moving to sample 9 moves the cursor and signals again.
    QTest::mouseMove(&chart, PointOf(9, 25));
    EXPECT_EQ(chart.cursor(), 9);
    EXPECT_EQ(moved.count(), 2);

    QTest::mouseRelease(&chart, Qt::LeftButton, {}, PointOf(9, 25));
    EXPECT_EQ(released.count(), 1);
    // The release at the same point adds no cursorMoved.
    EXPECT_EQ(moved.count(), 2);
}

TEST_F(RefsChartTest, CursorStaysOnTheSamplesHeld) {
    chart.setWindow(0, 20); // room right of the last point
    // A click past the last point, at 19, keeps the cursor on sample 16. A click near 0 keeps it
    // on sample 1.
    QTest::mouseClick(&chart, Qt::LeftButton, {}, PointOf(19, 25));
    EXPECT_EQ(chart.cursor(), 16);
    QTest::mouseClick(&chart, Qt::LeftButton, {}, PointOf(0.1, 25));
    EXPECT_EQ(chart.cursor(), 1);
}

TEST_F(RefsChartTest, CursorSetFromCodeRaisesNoSignal) {
    QSignalSpy moved(&chart, &StripChart::cursorMoved);
    // Setting the cursor from code raises no cursorMoved. Channel 1 at sample 3 holds 5 + 3 = 8.
    chart.setCursor(3);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(chart.valueAtCursor(1), 8);
}

TEST_F(RefsChartTest, MouseMovesWithoutAPressDoNothing) {
    QSignalSpy moved(&chart, &StripChart::cursorMoved);
    chart.setCursor(3);
    // Without a press, the move leaves the cursor at 3 and signals nothing.
    QTest::mouseMove(&chart, PointOf(10, 25));
    EXPECT_EQ(chart.cursor(), 3);
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(RefsChartTest, VerticalChartMapsTheMouseAlongItsSampleAxis) {
    // PointOf lays out the vertical chart too, so the click maps back to sample 12.
    chart.setOrientation(StripChart::kVertical);
    QTest::mouseClick(&chart, Qt::LeftButton, {}, PointOf(12, 25));
    EXPECT_EQ(chart.cursor(), 12);
}

TEST(StripChartWrap, MouseFindsTheNewestPassOfTheSweep) {
    StripChart chart;
    chart.resize(400, 300);
    chart.setDisplayMode(StripChart::kDisplayWrap);
    chart.setSpan(50);
    // 120 samples over a span of 50 sweep the plot twice and then 20 positions more.
    for (int s = 1; s <= 120; ++s) {
        chart.addValue(0, s);
    }
    const StripChartLayout layout = LayoutStripChart(chart, chart.size());
    // Sample 120 is drawn at position 20 of the sweep, sample 101 at 1; position 30 still shows
    // sample 80 of the previous pass.
    EXPECT_DOUBLE_EQ(layout.positionOf(120), 20);
    EXPECT_DOUBLE_EQ(layout.positionOf(101), 1);
    // sampleAt turns a position back into the newest sample drawn there, with sample s at (s - 1)
    // % 50 + 1. Positions 20 and 1 fall in the current pass, 101 to 120, while position 30 was
    // last drawn in the pass 51 to 100.
    EXPECT_NEAR(layout.sampleAt(layout.pointAt(20, 0)), 120, 1e-9);
    EXPECT_NEAR(layout.sampleAt(layout.pointAt(1, 0)), 101, 1e-9);
    EXPECT_NEAR(layout.sampleAt(layout.pointAt(30, 0)), 80, 1e-9);
}

TEST(StripChartLogger, MarkersAndStatisticsReachTheWidget) {
    StripChart chart;
    chart.setChannelCount(9);
    for (double rpm : {9.0, 65.0, 30.0}) {
        chart.addValue(0, rpm);
    }
    chart.addMarker(-16, Qt::black, MarkerShape::Triangle, "IDLE");
    EXPECT_EQ(chart.maximum(0), 65);
    EXPECT_EQ(chart.minimum(0), 9);
    // (9 + 65 + 30) / 3 = 104 / 3.
    EXPECT_DOUBLE_EQ(chart.mean(0), 104.0 / 3);
    ASSERT_EQ(chart.data().markers().size(), 1u);
    // The marker stands at sample 3, the latest one, and Qt::black arrives as rgb 0x000000.
    EXPECT_EQ(chart.data().markers().front().sample, 3);
    EXPECT_EQ(chart.data().markers().front().text, "IDLE");
    EXPECT_EQ(chart.data().markers().front().rgb, 0x000000u);
    // Channel 9 is out of range on nine channels.
    EXPECT_THROW(chart.addValue(9, 1), std::out_of_range);
}

// A long log behind the chart: channel c at sample s is c + s / 1000, an "IDLE" marker at every
// 7th sample. It counts the samples read and the folds asked for.
class LongLogSource : public StripSampleSource {
  public:
    int sampleCount() const override { return kSamples; }
    void Read(int first, int last, std::vector<std::vector<double>>& values,
              std::vector<StripMarker>& markers) const override {
        // read counts samples, and values go to every channel the chart asks for.
        read += last - first + 1;
        for (int s = first; s <= last; ++s) {
            for (std::size_t c = 0; c < values.size(); ++c) {
                values[c].push_back(static_cast<double>(c) + s / 1000.0);
            }
            if (s % 7 == 0) {
                markers.push_back({s, -16, 0x000000, 0, ""});
            }
        }
    }
    // The statistics are all zero; this source is used only to count reads and folds.
    double maximum(int) const override { return 0; }
    double minimum(int) const override { return 0; }
    double sum(int) const override { return 0; }
    int finiteCount(int) const override { return 0; }
    StripFold Fold(int channel, int first, int last) const override {
        ++folds;
        return {channel + first / 1000.0, channel + last / 1000.0, channel + first / 1000.0,
                channel + last / 1000.0, false};
    }
    // MarkerKinds is counted with the folds and puts one marker at the start of each range it is
    // asked for.
    void MarkerKinds(int first, int, std::vector<StripMarker>& markers) const override {
        ++folds;
        markers.push_back({first, -16, 0x000000, 0, ""});
    }
    // Five million samples, far more than the chart holds at once.
    static constexpr int kSamples = 5'000'000;
    mutable int read = 0;
    mutable int folds = 0;
};

TEST(StripChartSource, PaintingReadsOnlyWhatIsDrawn) {
    StripChart chart;
    chart.resize(400, 300);
    chart.setChannelCount(3);
    auto source = std::make_shared<LongLogSource>();
    chart.setSource(source);
    chart.setSpan(chart.pointCount());   // the whole log across the plot
    const int readBefore = source->read; // the last 50 samples, on view until then
    chart.grab();
    // Folded per pixel column from the source: nothing read, a few folds per column.
    EXPECT_EQ(source->read, readBefore);
    EXPECT_GT(source->folds, 0);
    // There must be at least one fold and fewer than five per column of the 400-pixel-wide chart.
    EXPECT_LT(source->folds, 5 * 400);
    chart.setWindow(2'000'000, 2'000'050);
    const int readForTheWindow = source->read;
    // A 51-sample window reads at most its own samples and a margin on each side, 153 in all.
    EXPECT_LE(readForTheWindow - readBefore, 3 * 51);
    chart.grab();
    EXPECT_EQ(source->read, readForTheWindow); // painted from what the window holds
    chart.setDisplayMode(StripChart::kDisplayWrap);
    chart.setSpan(50); // the last 50 samples, wrapped
    // Wrapped over the last 50 samples, painting reads at most 102 more samples.
    chart.grab();
    EXPECT_LE(source->read, readForTheWindow + 2 * 51);
}

} // namespace
} // namespace kv
