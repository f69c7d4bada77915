// SPDX-License-Identifier: GPL-3.0-or-later
// The replay plan of recordings whose times reach the end of the 64-bit millisecond range (a
// damaged or hand-edited recording): no time wraps round to the past.

#include "sim/replay.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace kv::sim {
namespace {

constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max();

std::vector<std::int64_t> DueTimes(const ReplayPlan& plan) {
    std::vector<std::int64_t> due;
    for (const ReplayChunk& chunk : plan.chunks) {
        due.push_back(chunk.dueMs);
    }
    return due;
}

TEST(ReplayPlanAtTheEndOfTime, ASessionAfterOneThatEndsThereStaysThere) {
    const std::string latest = std::to_string(kLatest);
    const ReplayPlan plan = PlanReplay("# korvadyne link recording, started x\n"
                                       "0 tx *\n" +
                                       latest +
                                       " rx a\n"
                                       "# korvadyne link recording, started y\n"
                                       "0 tx *\n"
                                       "5 rx b\n"
                                       "9 rx c\n");
    ASSERT_EQ(plan.error, "");
    EXPECT_EQ(DueTimes(plan), (std::vector<std::int64_t>{kLatest, kLatest, kLatest}));
}

} // namespace
} // namespace kv::sim
