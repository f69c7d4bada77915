// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A car driven round a loop: idle, pull away, cruise, a full-throttle pull to high RPM on boost,
// a lift and deceleration, more cruising and back to idle, over and over, while the engine
// warms up. Small random wobbles make the values look measured; the same seed and the same
// steps give the same values. The air/fuel ratio follows what the ECU makes of the engine
// (SetAfrTarget), through an exhaust sensor that lags it.

#include <random>

namespace kv::sim {

struct EngineValues {
    double rpm = 0;
    double load = 0;    // negative: vacuum in inches of mercury; positive: boost in psi
    double tps = 0;     // throttle, percent
    double tpsRate = 0; // the driver's throttle change (without the wobble), percent a second
    // The accelerator pump's enrichment still to come, 1 just after the throttle opened fast,
    // falling to 0 over kPumpSeconds; the ECU reports "Pumps" while it is above 0.
    double pump = 0;
    double water = 0;   // degrees Celsius
    double air = 0;     // degrees Celsius
    double afr = 14.7;  // air/fuel ratio as the exhaust sensor reads it
    double battery = 0; // volts
};

class EngineMotion {
  public:
    // `statusE` chooses the RPM range (bits 2 and 3) and the boost range (bits 0 and 1). A warm
    // engine starts at its running temperature instead of a cold 18 degrees.
    EngineMotion(unsigned seed, int statusE, bool warm = false);

    void Advance(double seconds);
    // The air/fuel ratio the engine runs at from now on; the sensor reading approaches it.
    void SetAfrTarget(double afr) { afrTarget_ = afr; }
    const EngineValues& Values() const { return values_; }
    double Time() const { return time_; }

    double IdleRpm() const { return 900; }
    double TopRpm() const { return topRpm_; }
    double MaxBoost() const { return maxBoost_; }

    // Length of one loop of the drive, seconds.
    static constexpr double kLoopSeconds = 60;
    // A throttle opening faster than this (percent a second) starts the accelerator pump: the
    // tip-in to full throttle before the pull does.
    static constexpr double kPumpTpsRate = 30;
    static constexpr double kPumpSeconds = 0.5;

  private:
    double Wobble(double size);
    void Update(double seconds);

    std::mt19937 random_;
    double topRpm_;
    double maxBoost_;
    double warmUpStart_; // seconds of warming up before the drive began
    double afrTarget_ = 14.7;
    double driverTps_ = 0; // the throttle of the drive, before the wobble
    double time_ = 0;
    EngineValues values_;
};

} // namespace kv::sim
