#pragma once
// A car driven round a loop: idle, pull away, cruise, a full-throttle pull to high RPM on boost,
// a lift and deceleration, more cruising and back to idle, over and over, while the engine
// warms up. Small random wobbles make the values look measured; the same seed and the same
// steps give the same values.

#include <random>

namespace kv::sim {

struct EngineValues {
    double rpm = 0;
    double load = 0;    // negative: vacuum in inches of mercury; positive: boost in psi
    double tps = 0;     // throttle, percent
    double tpsRate = 0; // throttle change, percent a second
    double water = 0;   // degrees Celsius
    double air = 0;     // degrees Celsius
    double afr = 14.7;  // air/fuel ratio
    double battery = 0; // volts
};

class EngineMotion {
  public:
    // `statusE` chooses the RPM range (bits 2 and 3) and the boost range (bits 0 and 1).
    EngineMotion(unsigned seed, int statusE);

    void Advance(double seconds);
    const EngineValues& Values() const { return values_; }
    double Time() const { return time_; }

    double IdleRpm() const { return 900; }
    double TopRpm() const { return topRpm_; }
    double MaxBoost() const { return maxBoost_; }

    // Length of one loop of the drive, seconds.
    static constexpr double kLoopSeconds = 60;

  private:
    double Wobble(double size);
    void Update(double seconds);

    std::mt19937 random_;
    double topRpm_;
    double maxBoost_;
    double time_ = 0;
    EngineValues values_;
};

} // namespace kv::sim
