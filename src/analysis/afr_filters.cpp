#include "analysis/afr_filters.h"

#include "core/numeric.h"
#include "core/text.h"
#include "logging/ecu_log.h"

#include <cmath>

namespace kv {

namespace {

// The status filters, the words the ECU log shows for them and their flags.
struct StatusFilter {
    AfrFilter filter;
    std::string_view word;
    StatusFlag flag;
};

constexpr std::array<StatusFilter, 5> kStatusFilters = {{
    {AfrFilter::Decel, "DECEL", kStatusDecel},
    {AfrFilter::RevLimit, "REVlim", kStatusRevLimit},
    {AfrFilter::RpmCut, "RPMcut", kStatusRpmCut},
    {AfrFilter::BoostCut, "BSTcut", kStatusBoostCut},
    {AfrFilter::Pumps, "Pumps", kStatusPumps},
}};

bool Drops(AfrFilter filter, const AfrSample& sample, const AfrFilterSettings& settings) {
    switch (filter) {
    case AfrFilter::NotEngineCell:
        return !sample.engineCell;
    case AfrFilter::ColdWater:
        return sample.water < settings.minWater;
    case AfrFilter::NotANumber:
        return !sample.afrWhole || std::isnan(sample.afr);
    case AfrFilter::CellSettled:
        return sample.framesInCell < settings.settleFrames;
    default:
        break;
    }
    for (const StatusFilter& status : kStatusFilters) {
        if (status.filter == filter) {
            return (sample.status & status.flag) != 0;
        }
    }
    return false;
}

} // namespace

std::optional<AfrFilter> DroppingFilter(const AfrSample& sample,
                                        const AfrFilterSettings& settings) {
    for (const AfrFilter filter : kAfrFilters) {
        if (settings.On(filter) && Drops(filter, sample, settings)) {
            return filter;
        }
    }
    if (std::isnan(sample.afr)) {
        return AfrFilter::NotANumber; // nothing to average, whatever the switches say
    }
    return std::nullopt;
}

std::string AfrFilterCaption(AfrFilter filter, const AfrFilterSettings& settings) {
    switch (filter) {
    case AfrFilter::NotEngineCell:
        return "PG mode or page not over load";
    case AfrFilter::ColdWater:
        return "Water below " + std::to_string(settings.minWater) + kDegreeSign + " C";
    case AfrFilter::NotANumber:
        return "AFR not a number";
    case AfrFilter::CellSettled:
        return "First " + std::to_string(settings.settleFrames) + " frames in a cell";
    default:
        break;
    }
    for (const StatusFilter& status : kStatusFilters) {
        if (status.filter == filter) {
            return std::string(status.word);
        }
    }
    return {};
}

std::uint8_t StatusFlagsOfBytes(int statusA, int statusB) {
    std::uint8_t flags = 0;
    for (const EcuStatusRule& rule : kEcuStatusRules) {
        const int byte = rule.byte == EcuStatusByte::A ? statusA : statusB;
        if ((byte >> rule.bit & 1) != 0) {
            flags |= StatusFlagsOfWord(rule.word);
        }
    }
    return flags;
}

std::uint8_t StatusFlagsOfWord(std::string_view word) {
    word = TrimBlanks(word);
    for (const StatusFilter& status : kStatusFilters) {
        if (status.word == word) {
            return status.flag;
        }
    }
    return 0;
}

AfrReading AfrOfText(std::string_view text) {
    const double value = NumericValue(text);
    if (!(value > 0)) {
        return {};
    }
    return {static_cast<float>(value), IsDecimalNumberText(text)};
}

} // namespace kv
