// SPDX-License-Identifier: GPL-3.0-or-later
#include "comma_decimal_locale.h"
#include "ui/components/gauge_scale.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace kv {
namespace {

// Each case gives GaugeTicks its range, major step and minors per interval, with the majors
// expected in order, how many minor ticks there should be and the value of the last one.
struct TickCase {
    const char* name;
    double minimum, maximum, step;
    int minors;
    std::vector<double> majors;
    std::size_t minorCount;
    double lastMinor;
};

// Keeps the values of the major ticks in the order GaugeTicks returned them, so the caller can
// compare them with the expected list and count minors as the rest.
std::vector<double> Majors(const std::vector<GaugeTick>& ticks) {
    std::vector<double> values;
    for (const GaugeTick& t : ticks) {
        if (t.major) {
            values.push_back(t.value);
        }
    }
    return values;
}

TEST(GaugeTicks, InstrumentScales) {
    const TickCase cases[] = {
        {"rpm", 0, 10, 1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, 0},
        {"load", -30, 30, 5, 4, {-30, -25, -20, -15, -10, -5, 0, 5, 10, 15, 20, 25, 30}, 48, 29},
        {"battery", 8, 16, 2, 5, {8, 10, 12, 14, 16}, 20, 16 - 2.0 / 6},
        // 130 is not a multiple of 20: the scale ends with minors after the last major.
        {"water", 0, 130, 20, 4, {0, 20, 40, 60, 80, 100, 120}, 26, 128},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ticks = GaugeTicks(c.minimum, c.maximum, c.step, c.minors);
        const auto majors = Majors(ticks);
        ASSERT_EQ(majors.size(), c.majors.size());
        for (std::size_t i = 0; i < majors.size(); ++i) {
            EXPECT_NEAR(majors[i], c.majors[i], 1e-9);
        }
        EXPECT_EQ(ticks.size() - majors.size(), c.minorCount);
        // With no minors there is no last minor to check, and the 0 that lastMinor starts from
        // would mean nothing.
        if (c.minorCount > 0) {
            double lastMinor = 0;
            for (const GaugeTick& t : ticks) {
                if (!t.major) {
                    lastMinor = t.value;
                }
            }
            EXPECT_NEAR(lastMinor, c.lastMinor, 1e-9);
        }
        // Majors and minors come back in one list, interleaved in ascending value.
        EXPECT_TRUE(std::is_sorted(ticks.begin(), ticks.end(),
                                   [](auto& a, auto& b) { return a.value < b.value; }));
    }
}

// A step of zero, a negative step or one of 1e-9 all yield just the two ends; equal or reversed
// ends yield a single tick.
TEST(GaugeTicks, UnusableStepsFallBackToTheEnds) {
    for (double step : {0.0, -5.0, 1e-9}) {
        const auto ticks = GaugeTicks(0, 100, step, 4);
        ASSERT_EQ(ticks.size(), 2u) << step;
        EXPECT_EQ(ticks[0].value, 0);
        EXPECT_EQ(ticks[1].value, 100);
    }
    EXPECT_EQ(GaugeTicks(10, 10, 1, 0).size(), 1u);
    EXPECT_EQ(GaugeTicks(10, 5, 1, 0).size(), 1u);
}

// Shared so the same labels are checked both under the default locale and under a comma-decimal
// one; the decimals come from the step, so 1 with step 0.1 is "1.0", and −1e-12 with step 1 prints
// "0", not "-0".
void ExpectTickLabelsFollowTheStep() {
    const struct {
        double value, step;
        const char* label;
    } cases[] = {
        {5, 5, "5"},     {-30, 5, "-30"},  {2.5, 0.5, "2.5"}, {0.25, 0.25, "0.25"},
        {1, 0.1, "1.0"}, {-1e-12, 1, "0"}, {12, 1, "12"},     {-0.0, 0.5, "0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GaugeTickLabel(c.value, c.step), c.label) << c.value << " step " << c.step;
    }
}

TEST(GaugeTickLabel, DecimalsFollowTheStep) {
    ExpectTickLabelsFollowTheStep();
}

// The test is skipped, with its reason, where the comma-decimal locale cannot be made active.
TEST(GaugeTickLabel, KeepThePointUnderACommaDecimalLocale) {
    const test::CommaDecimalLocale german;
    if (!german.active()) {
        GTEST_SKIP() << german.why();
    }
    ExpectTickLabelsFollowTheStep();
}

TEST(GaugeFraction, ClampsToTheScale) {
    // The fraction is (value − minimum) / (maximum − minimum), here 5 / 10 = 0.5; an empty range
    // or NaN gives 0.
    EXPECT_DOUBLE_EQ(GaugeFraction(5, 0, 10), 0.5);
    EXPECT_DOUBLE_EQ(GaugeFraction(-30, -30, 30), 0);
    EXPECT_DOUBLE_EQ(GaugeFraction(11.5, 0, 10), 1); // beyond the scale: needle on the end stop
    EXPECT_DOUBLE_EQ(GaugeFraction(-50, -30, 30), 0);
    EXPECT_DOUBLE_EQ(GaugeFraction(5, 10, 10), 0);
    EXPECT_DOUBLE_EQ(GaugeFraction(std::nan(""), 0, 10), 0);
}

} // namespace
} // namespace kv
