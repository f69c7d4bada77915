// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/engine_motion.h"

#include "sim/axis_points.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv::sim {

namespace {

// One point of the drive: time into the loop, engine speed between idle (0) and top (1),
// throttle percent. Values between points are interpolated.
struct DrivePoint {
    double time;
    double speed;
    double tps;
};

constexpr std::array<DrivePoint, 13> kDrive = {{
    {0, 0.00, 0},    // idle
    {8, 0.00, 0},    //
    {12, 0.25, 25},  // pull away
    {20, 0.30, 18},  // cruise
    {28, 0.32, 20},  //
    {30, 0.35, 100}, // full throttle
    {37, 1.00, 100}, // pull to high RPM on boost
    {38, 0.90, 0},   // lift: deceleration
    {44, 0.30, 0},   //
    {46, 0.25, 15},  // cruise again
    {52, 0.20, 10},  //
    {56, 0.02, 0},   // roll to a stop
    {60, 0.00, 0},   // idle
}};

DrivePoint DriveAt(double time) {
    const double t = std::fmod(time, EngineMotion::kLoopSeconds);
    for (std::size_t i = 1; i < kDrive.size(); ++i) {
        if (t <= kDrive[i].time) {
            const DrivePoint& a = kDrive[i - 1];
            const DrivePoint& b = kDrive[i];
            const double f = (t - a.time) / (b.time - a.time);
            return {t, a.speed + f * (b.speed - a.speed), a.tps + f * (b.tps - a.tps)};
        }
    }
    return kDrive.back();
}

// A warm-up this long leaves the engine at its running temperature.
constexpr double kWarmUpSeconds = 900;
// How fast the exhaust sensor's reading approaches the mixture the engine runs: about five
// eighths of the way in one frame at link rate, so a step has faded below a twentieth of its
// size after three frames.
constexpr double kAfrSensorRate = 15;

double Approach(double value, double target, double rate, double seconds) {
    return value + (target - value) * std::min(1.0, rate * seconds);
}

} // namespace

EngineMotion::EngineMotion(unsigned seed, int statusE, bool warm)
    : random_(seed), topRpm_(0.8 * RpmPoints(statusE).back()), maxBoost_((statusE & 2)   ? 20
                                                                         : (statusE & 1) ? 14
                                                                                         : 10),
      warmUpStart_(warm ? kWarmUpSeconds : 0) {
    values_.water = 18;
    values_.air = 22;
    values_.afr = 14.2;
    Update(0);
}

double EngineMotion::Wobble(double size) {
    std::uniform_real_distribution<double> spread(-size, size);
    return spread(random_);
}

void EngineMotion::Advance(double seconds) {
    if (seconds <= 0) {
        return;
    }
    time_ += seconds;
    Update(seconds);
}

void EngineMotion::Update(double seconds) {
    const DrivePoint drive = DriveAt(time_);
    EngineValues& v = values_;
    const double previousTps = driverTps_;
    driverTps_ = drive.tps;

    v.tps = std::clamp(drive.tps + (drive.tps > 0 ? Wobble(1) : 0), 0.0, 99.0);
    // From the driver's foot, not the sensor's wobble, which over the simulator's short steps
    // would look like a foot stamping up and down.
    v.tpsRate = seconds > 0 ? (drive.tps - previousTps) / seconds : 0;
    v.pump = v.tpsRate > kPumpTpsRate ? 1 : std::max(0.0, v.pump - seconds / kPumpSeconds);
    v.rpm = IdleRpm() + drive.speed * (topRpm_ - IdleRpm()) + Wobble(15);

    const bool decelerating = v.tps < 2 && v.rpm > 1500;
    if (v.tps < 2) {
        v.load = decelerating ? -24 : -20;
    } else {
        // The turbo spools from 3000 rpm and gives full boost from 6000 rpm at full throttle.
        const double spool = std::clamp((v.rpm - 3000) / 3000, 0.0, 1.0);
        const double throttleShare = std::pow(v.tps / 100, 2);
        v.load = -20 + 0.2 * v.tps + maxBoost_ * spool * throttleShare;
    }
    v.load += Wobble(0.4);

    // Warm-up towards 88 degrees; the fan then keeps it between about 86 and 92.
    const double warmingUp = warmUpStart_ + time_;
    const double warm = 18 + 70 * (1 - std::exp(-warmingUp / 150));
    v.water = warm + (warm > 85 ? 3 * std::sin(warmingUp / 20) : 0);
    v.air = Approach(v.air, 24 + 0.8 * std::max(v.load, 0.0), 0.3, seconds) + Wobble(0.1);

    v.afr =
        std::clamp(Approach(v.afr, afrTarget_, kAfrSensorRate, seconds) + Wobble(0.08), 9.0, 19.9);
    v.battery = 13.9 + 0.15 * std::sin(time_ / 7) + Wobble(0.03);
}

} // namespace kv::sim
