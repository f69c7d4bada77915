#pragma once
// The filters that keep samples out of the cells, each with its own switch and count. A sample
// is counted under the first filter, in the order below, that drops it.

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
    ColdWater,   // warm-up enrichment
    NotANumber,  // the AFR text is not wholly a number above 0
    CellSettled, // the first frames in a cell: the AFR sensor lags the cell
};

inline constexpr std::size_t kAfrFilterCount = 9;

struct AfrFilterSettings {
    std::array<bool, kAfrFilterCount> on = {true, true, true, true, true, true, true, true, true};
    int minWater = 70;    // degrees Celsius; a colder engine is dropped
    int settleFrames = 3; // frames dropped after the cell changes

    bool On(AfrFilter filter) const { return on[static_cast<std::size_t>(filter)]; }
    void Set(AfrFilter filter, bool value) { on[static_cast<std::size_t>(filter)] = value; }
    bool operator==(const AfrFilterSettings&) const = default;
};

using AfrFilterCounts = std::array<std::uint64_t, kAfrFilterCount>;

// Every filter, in the order they are tried.
inline constexpr std::array<AfrFilter, kAfrFilterCount> kAfrFilters = {
    AfrFilter::NotEngineCell, AfrFilter::Decel,      AfrFilter::RevLimit,
    AfrFilter::RpmCut,        AfrFilter::BoostCut,   AfrFilter::Pumps,
    AfrFilter::ColdWater,     AfrFilter::NotANumber, AfrFilter::CellSettled};

// The filter that drops the sample, or nothing when it goes into its cell. A sample with no AFR
// at all is dropped as NotANumber even while that filter is off; switching it off lets in the
// texts that only start with a number.
std::optional<AfrFilter> DroppingFilter(const AfrSample& sample, const AfrFilterSettings& settings);

// The caption of a filter's switch: "DECEL", "Water below 70\xB0 C", "First 3 frames in a cell".
std::string AfrFilterCaption(AfrFilter filter, const AfrFilterSettings& settings);

// The status flags for the ECU's status bytes A and B (the bits the ECU log names DECEL,
// REVlim, RPMcut, BSTcut and Pumps).
std::uint8_t StatusFlagsOfBytes(int statusA, int statusB);
// The status flag for a logged status word ("DECEL", " REVlim "), 0 for any other.
std::uint8_t StatusFlagsOfWord(std::string_view word);

// The AFR of a text: the number it starts with when that is above 0, else kNoAfr; and whether
// the whole text is that number.
struct AfrReading {
    float afr = kNoAfr;
    bool whole = false;
};
AfrReading AfrOfText(std::string_view text);

} // namespace kv
