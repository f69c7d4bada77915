// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The filters that keep samples out of the cells, each with its own switch and count. A sample
// is counted under the first filter, in the order below, that drops it.
//
// Some filters read what only the ECU's frames carry: programming mode and the page (live
// only), and the status bits DECEL, REVlim, RPMcut, BSTcut and Pumps (live frames and the ECU's
// own log; the console's logger and quick log write the status word, which never names them).
// Those do not apply to a source without them. The others work on what every log holds:
// throttle, speed, water and the AFR itself, so a closed throttle above idle (overrun), a speed
// near the top of the range (limiter) and an AFR outside a band (fuel cut, misfire) are found
// in any log, and live too.
//
// Pure, so that every view of samples (the analysis window, a log explorer) filters alike.

#include "analysis/afr_sample.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

enum class AfrFilter : std::uint8_t {
    NotEngineCell, // live: programming mode, or a page whose REF point is no load column
    Decel,
    RevLimit,
    RpmCut,
    BoostCut,
    Pumps,
    Overrun,     // closed throttle above idle: fuel cut on a lift
    Limiter,     // speed within a margin of the range's top
    ColdWater,   // warm-up enrichment
    NotANumber,  // the AFR text is not wholly a number above 0
    AfrBand,     // an AFR outside the band: fuel cut or misfire
    CellSettled, // the first frames in a cell: the AFR sensor lags the cell
};

inline constexpr std::size_t kAfrFilterCount = 12;

// Every filter, in the order they are tried.
inline constexpr std::array<AfrFilter, kAfrFilterCount> kAfrFilters = {
    AfrFilter::NotEngineCell, AfrFilter::Decel,      AfrFilter::RevLimit, AfrFilter::RpmCut,
    AfrFilter::BoostCut,      AfrFilter::Pumps,      AfrFilter::Overrun,  AfrFilter::Limiter,
    AfrFilter::ColdWater,     AfrFilter::NotANumber, AfrFilter::AfrBand,  AfrFilter::CellSettled};

// What the user sets: a switch per filter and the limits of those that have one.
struct AfrFilterSettings {
    std::array<bool, kAfrFilterCount> on = {true, true, true, true, true, true,
                                            true, true, true, true, true, true};
    int minWater = 70;    // degrees Celsius; a colder engine is dropped
    int settleFrames = 3; // frames (records) dropped after the cell changes
    // Overrun: a throttle at or below this percent with the engine above overrunRpm. The map's
    // "Idle" row lies at 500 rpm, below every idling engine, so the speed is a setting of its
    // own, above a warm idle and the ECU's return from fuel cut.
    int overrunTps = 2;
    int overrunRpm = 1500;
    // Limiter: from this percent below the range's top speed on.
    int limiterMargin = 25;
    // AFR band: a sample below afrLow or above afrHigh is no mixture the map made.
    double afrLow = 10.0;
    double afrHigh = 18.0;

    bool On(AfrFilter filter) const { return on[static_cast<std::size_t>(filter)]; }
    void Set(AfrFilter filter, bool value) { on[static_cast<std::size_t>(filter)] = value; }
    bool operator==(const AfrFilterSettings&) const = default;
};

// What the samples come from, as far as the filters care.
struct AfrFilterSource {
    bool live = true;      // the ECU's frames: programming mode and page are known
    bool ecuStatus = true; // the samples carry the ECU's status bits (frames, the ECU's log)
    double topRpm = 9000;  // the top RPM site of the range in force
    bool operator==(const AfrFilterSource&) const = default;
};

// The source of a log: the logger's and quick log's records carry no ECU status bits.
inline AfrFilterSource LogFilterSource(bool ecuStatus, double topRpm) {
    return {false, ecuStatus, topRpm};
}

using AfrFilterCounts = std::array<std::uint64_t, kAfrFilterCount>;

// Whether the filter can find anything in samples from `source`.
bool FilterApplies(AfrFilter filter, const AfrFilterSource& source);

// The speed from which the limiter filter drops samples.
double LimiterRpm(const AfrFilterSettings& settings, const AfrFilterSource& source);

// The filter that drops the sample, or nothing when it goes into its cell. Filters switched off
// or not applying to the source are passed over. A sample with no AFR at all is dropped as
// NotANumber even while that filter is off; switching it off lets in the texts that only
// start with a number.
std::optional<AfrFilter> DroppingFilter(const AfrSample& sample, const AfrFilterSettings& settings,
                                        const AfrFilterSource& source);

// The caption of a filter's switch: "DECEL", "Water below 70\xB0 C", "First 3 frames in a
// cell", "Limiter: 6750 rpm and up".
std::string AfrFilterCaption(AfrFilter filter, const AfrFilterSettings& settings,
                             const AfrFilterSource& source);

// The status flags for the ECU's status bytes A and B (the bits the ECU log names DECEL,
// REVlim, RPMcut, BSTcut and Pumps).
std::uint8_t StatusFlagsOfBytes(int statusA, int statusB);
// The status flag for a logged status word ("DECEL", " REVlim "), 0 for any other.
std::uint8_t StatusFlagsOfWord(std::string_view word);
// Whether a logged status word is one only the ECU's own log writes ("DECEL", "Water_T", ...),
// never the console's status word.
bool IsEcuLogStatusWord(std::string_view word);

// The AFR of a text: the number it starts with when that is above 0, else kNoAfr; and whether
// the whole text is that number.
struct AfrReading {
    float afr = kNoAfr;
    bool whole = false;
};
AfrReading AfrOfText(std::string_view text);

} // namespace kv
