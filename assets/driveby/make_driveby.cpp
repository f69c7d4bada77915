// Writes "driveby.wav": a few seconds of a four-cylinder engine at speed passing the listener,
// synthesised from scratch. The engine is a sum of firing-frequency harmonics shaped by an
// exhaust resonance, with half orders and a little firing-to-firing roughness; the car drives
// past on a straight line, so its sound reaches the listener late by distance / speed of sound
// (which makes the Doppler drop by itself), grows and fades with distance, loses its top end
// far away and pans from left to right. Tyre and wind noise ride along.
//
// Usage: make_driveby OUTPUT.wav

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <numbers>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;
constexpr int kChannels = 2;
constexpr double kSeconds = 4.0;

constexpr double kSpeedOfSound = 343.0;  // m/s
constexpr double kCarSpeed = 30.0;       // m/s, about 108 km/h
constexpr double kLateralDistance = 7.0; // m from the listener to the car's line
constexpr double kClosestAt = 2.0;       // s

// Engine speed: 5400 rpm rising to 6300 rpm over the run, with a slight surge.
constexpr double kRpmStart = 5400.0;
constexpr double kRpmEnd = 6300.0;
constexpr double kSurgeRpm = 120.0;
constexpr double kSurgeHz = 0.8;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Firings per second of a four-stroke four-cylinder engine: two per revolution.
double FiringHz(double rpm) {
    return rpm / 60.0 * 2.0;
}

// Firing cycles since the start at emission time `t` (the integral of the firing frequency).
double FiringPhase(double t) {
    const double slope = (kRpmEnd - kRpmStart) / kSeconds;
    const double rpmIntegral =
        kRpmStart * t + slope * t * t / 2.0 -
        kSurgeRpm / (kTwoPi * kSurgeHz) * (std::cos(kTwoPi * kSurgeHz * t) - 1);
    return FiringHz(rpmIntegral);
}

double DistanceAt(double t) {
    const double along = kCarSpeed * (t - kClosestAt);
    return std::hypot(kLateralDistance, along);
}

// The time the sound heard at `t` left the car.
double EmissionTime(double t) {
    double emitted = t - kLateralDistance / kSpeedOfSound;
    for (int i = 0; i < 6; ++i) {
        emitted = t - DistanceAt(emitted) / kSpeedOfSound;
    }
    return emitted;
}

// A repeatable random number in [-1, 1] for an integer.
double Hash(std::int64_t n) {
    std::uint64_t x = static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    x ^= x >> 33;
    return static_cast<double>(x >> 11) / static_cast<double>(1ULL << 52) * 2.0 - 1.0;
}

struct Harmonic {
    double order;  // multiple of the firing frequency
    double weight; // amplitude at the source
    double offset; // starting phase
};

std::vector<Harmonic> EngineHarmonics() {
    std::vector<Harmonic> harmonics;
    for (int k = 1; k <= 40; ++k) {
        for (double order : {k * 1.0, k - 0.5}) {
            const double hz = order * FiringHz(kRpmStart);
            // The exhaust's resonance around 450 Hz and a duller one around 1.6 kHz.
            const double resonance = 1.0 + 1.8 * std::exp(-std::pow((hz - 450.0) / 260.0, 2)) +
                                     0.6 * std::exp(-std::pow((hz - 1600.0) / 500.0, 2));
            const double halfOrder = order == std::floor(order) ? 1.0 : 0.28;
            harmonics.push_back({order, resonance * halfOrder / std::pow(order, 0.85),
                                 kTwoPi * (Hash(k * 7 + (halfOrder < 1 ? 3 : 0)) + 1) / 2});
        }
    }
    return harmonics;
}

double EngineAt(double emitted, const std::vector<Harmonic>& harmonics, double nyquistHz) {
    const double phase = FiringPhase(emitted);
    const double firing = FiringHz(kRpmStart);
    double sample = 0;
    for (const Harmonic& h : harmonics) {
        if (h.order * firing * 1.35 < nyquistHz) {
            sample += h.weight * std::sin(kTwoPi * h.order * phase + h.offset);
        }
    }
    // Each firing is a little stronger or weaker than the last.
    const auto cycle = static_cast<std::int64_t>(std::floor(phase));
    const double within = phase - std::floor(phase);
    const double rough = Hash(cycle) * (1 - within) + Hash(cycle + 1) * within;
    return sample * (1.0 + 0.18 * rough);
}

struct OnePole {
    double state = 0;
    double step(double input, double cutoffHz) {
        const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
        state += a * (input - state);
        return state;
    }
};

void PutLittle(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

bool WriteWav(const char* path, const std::vector<std::int16_t>& samples) {
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    out.write("RIFF", 4);
    PutLittle(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2); // PCM
    PutLittle(out, kChannels, 2);
    PutLittle(out, kSampleRate, 4);
    PutLittle(out, kSampleRate * kChannels * 2, 4);
    PutLittle(out, kChannels * 2, 2);
    PutLittle(out, 16, 2);
    out.write("data", 4);
    PutLittle(out, dataBytes, 4);
    for (std::int16_t s : samples) {
        PutLittle(out, static_cast<std::uint16_t>(s), 2);
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_driveby OUTPUT.wav\n";
        return 2;
    }
    const auto frames = static_cast<std::size_t>(kSeconds * kSampleRate);
    const std::vector<Harmonic> harmonics = EngineHarmonics();
    std::vector<double> left(frames);
    std::vector<double> right(frames);
    std::array<OnePole, 2> distanceFilters;
    OnePole tyreColour;
    OnePole tyreBody;
    OnePole raspHigh;
    OnePole raspLow;
    std::array<OnePole, 2> dcBlockers;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double emitted = EmissionTime(t);
        const double distance = DistanceAt(emitted);
        const double nearness = kLateralDistance / distance; // 1 at the closest point
        const double engine = EngineAt(emitted, harmonics, kSampleRate / 2.0);

        // Rumble of tyres and wind: white noise coloured into a dull roar.
        const double white = Hash(static_cast<std::int64_t>(i) + 1'000'003);
        const double roar = tyreColour.step(white, 900.0) - 0.6 * tyreBody.step(white, 90.0);
        // The rasp of each firing: a noise burst on the firing pulse.
        const double pulse = std::pow(0.5 + 0.5 * std::cos(kTwoPi * FiringPhase(emitted)), 6);
        const double burstNoise = Hash(static_cast<std::int64_t>(i) + 7'000'001) * pulse;
        const double rasp = raspHigh.step(burstNoise, 2600.0) - raspLow.step(burstNoise, 260.0);
        const double source = engine + 1.6 * rasp + 2.2 * roar * nearness;

        // Louder and brighter close by; fading in and out at the ends of the file.
        const double fade = std::min({1.0, t / 0.25, (kSeconds - t) / 0.6});
        const double heard = source * nearness * std::max(0.0, fade);
        const double pan = kCarSpeed * (emitted - kClosestAt) / distance; // -1 left .. 1 right
        const double cutoff = 900.0 + 5200.0 * nearness * nearness;
        const double l = distanceFilters[0].step(heard * std::sqrt(0.55 - 0.45 * pan), cutoff);
        const double r = distanceFilters[1].step(heard * std::sqrt(0.55 + 0.45 * pan), cutoff);
        left[i] = l - dcBlockers[0].step(l, 25.0);
        right[i] = r - dcBlockers[1].step(r, 25.0);
    }

    double peak = 1e-9;
    for (std::size_t i = 0; i < frames; ++i) {
        peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    }
    const double scale = 0.85 * 32767.0 / peak;
    std::vector<std::int16_t> samples;
    samples.reserve(frames * kChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        samples.push_back(static_cast<std::int16_t>(std::lround(left[i] * scale)));
        samples.push_back(static_cast<std::int16_t>(std::lround(right[i] * scale)));
    }
    if (!WriteWav(argv[1], samples)) {
        std::cerr << "make_driveby: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
