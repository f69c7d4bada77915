// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_timers.h"
#include "ui/adapters/qt_tick_timer.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace kv {
namespace {

TEST(QtTickTimer, ArmingAnArmedTimerKeepsItsCountdown) {
    QtTickTimer timer(1000);
    timer.arm();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const int before = timer.remainingMs();
    ASSERT_GE(before, 0);
    ASSERT_LE(before, 900); // a coarse timer may fall due up to 5 % of its interval late
    timer.arm();
    EXPECT_LE(timer.remainingMs(), before);

    timer.disarm();
    EXPECT_FALSE(timer.isArmed());
    timer.arm();
    EXPECT_GT(timer.remainingMs(), before); // disarm and arm starts afresh
}

TEST(FakeTimers, TickInTimeOrderAndKeepTheArmingRule) {
    FakeTimerFactory factory;
    std::string ticks;
    auto slow = factory.create(1000);
    auto fast = factory.create(250);
    slow->setHandler([&] { ticks += 'S'; });
    fast->setHandler([&] {
        ticks += 'f';
        slow->arm(); // like the link tick arming the watchdog
    });
    fast->arm();
    factory.advance(1000);
    EXPECT_EQ(ticks, "ffff"); // the watchdog was armed at 250 and falls due at 1250
    factory.advance(249);
    EXPECT_EQ(ticks, "ffff");
    factory.advance(1);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 'S'), 1);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 'f'), 5);
}

} // namespace
} // namespace kv
