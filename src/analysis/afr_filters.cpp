// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/afr_filters.h"

#include "core/numeric.h"
#include "core/picture_format.h"
#include "core/text.h"
#include "logging/ecu_log.h"

#include <cmath>

namespace kv {

namespace {

// The status filters, the words the ECU log shows for them and their flags.
struct StatusFilter {
    // The table is searched both ways: Drops and AfrFilterCaption look up by filter,
    // StatusFlagsOfWord by word.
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

bool IsStatusFilter(AfrFilter filter) {
    for (const StatusFilter& status : kStatusFilters) {
        if (status.filter == filter) {
            return true;
        }
    }
    return false;
}

// Non-status filters are decided in the switch; status filters fall through to a test of their
// flag bit. A filter found in neither returns false.
bool Drops(AfrFilter filter, const AfrSample& sample, const AfrFilterSettings& settings,
           const AfrFilterSource& source) {
    switch (filter) {
    case AfrFilter::NotEngineCell:
        return !sample.engineCell;
    case AfrFilter::Overrun:
        // Both conditions must hold. With the defaults, a throttle of 2 % or less is dropped only
        // above 1500 rpm, so exactly 1500 rpm is kept.
        return sample.tps <= settings.overrunTps && sample.rpm > settings.overrunRpm;
    case AfrFilter::Limiter:
        return sample.rpm >= LimiterRpm(settings, source);
    case AfrFilter::ColdWater:
        return sample.water < settings.minWater;
    case AfrFilter::NotANumber:
        // Drops a text that merely starts with a number (afrWhole false) as well as a missing AFR.
        return !sample.afrWhole || std::isnan(sample.afr);
    case AfrFilter::AfrBand:
        // A NaN AFR is never counted here. With the defaults, values from 10.0 to 18.0 inclusive
        // pass.
        return !std::isnan(sample.afr) &&
               (sample.afr < settings.afrLow || sample.afr > settings.afrHigh);
    case AfrFilter::CellSettled:
        // The sample is dropped while framesInCell is still below settleFrames.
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

std::string Number(double value, const char* pattern) {
    return FormatPicture(value, pattern);
}

} // namespace

// NotEngineCell needs live frames, and the five status filters need the ECU's status bits. Every
// other filter applies to any source.
bool FilterApplies(AfrFilter filter, const AfrFilterSource& source) {
    if (filter == AfrFilter::NotEngineCell) {
        return source.live;
    }
    if (IsStatusFilter(filter)) {
        return source.ecuStatus;
    }
    return true;
}

// With topRpm 9000 and a margin of 25, this gives round(9000 * 75 / 100) = 6750.
double LimiterRpm(const AfrFilterSettings& settings, const AfrFilterSource& source) {
    return std::round(source.topRpm * (100 - settings.limiterMargin) / 100);
}

// Filters are tried in kAfrFilters order and the first hit is returned, so each dropped sample is
// counted once.
std::optional<AfrFilter> DroppingFilter(const AfrSample& sample, const AfrFilterSettings& settings,
                                        const AfrFilterSource& source) {
    for (const AfrFilter filter : kAfrFilters) {
        if (settings.On(filter) && FilterApplies(filter, source) &&
            Drops(filter, sample, settings, source)) {
            return filter;
        }
    }
    // This catches only NaN samples that no switched-on filter dropped earlier in the loop.
    if (std::isnan(sample.afr)) {
        return AfrFilter::NotANumber; // nothing to average, whatever the switches say
    }
    return std::nullopt;
}

std::string AfrFilterCaption(AfrFilter filter, const AfrFilterSettings& settings,
                             const AfrFilterSource& source) {
    switch (filter) {
    case AfrFilter::NotEngineCell:
        return "PG mode or page not over load";
    case AfrFilter::Overrun:
        return "Overrun: T.P.S. " + std::to_string(settings.overrunTps) + " % or less above " +
               std::to_string(settings.overrunRpm) + " rpm";
    case AfrFilter::Limiter:
        // The "0" pattern writes the limiter speed as a whole number of rpm.
        return "Limiter: " + Number(LimiterRpm(settings, source), "0") + " rpm and up";
    case AfrFilter::ColdWater:
        return "Water below " + std::to_string(settings.minWater) + kDegreeSign + " C";
    case AfrFilter::NotANumber:
        return "AFR not a number";
    case AfrFilter::AfrBand:
        return "AFR outside " + Number(settings.afrLow, "0.0") + " to " +
               Number(settings.afrHigh, "0.0") + " (fuel cut, misfire)";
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

// For each status rule, picks byte A or B and tests the rule's bit. The rule's word is mapped to a
// filter flag, and words outside the five filters map to 0. The flags are ORed, so several set
// bits combine.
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

// Blanks are trimmed before comparing, so " REVlim " matches. Any word outside the table gives 0.
std::uint8_t StatusFlagsOfWord(std::string_view word) {
    word = TrimBlanks(word);
    for (const StatusFilter& status : kStatusFilters) {
        if (status.word == word) {
            return status.flag;
        }
    }
    return 0;
}

bool IsEcuLogStatusWord(std::string_view word) {
    word = TrimBlanks(word);
    for (const EcuStatusRule& rule : kEcuStatusRules) {
        // "IDLE" appears among the rules but is excluded here.
        if (word == rule.word && word != "IDLE") {
            return true;
        }
    }
    return false;
}

// The negated comparison also rejects NaN, along with zero and negatives. Any of these returns the
// default reading: kNoAfr, not whole.
AfrReading AfrOfText(std::string_view text) {
    const double value = NumericValue(text);
    if (!(value > 0)) {
        return {};
    }
    return {static_cast<float>(value), IsDecimalNumberText(text)};
}

} // namespace kv
