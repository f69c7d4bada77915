// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conditions on the value of one field of a sample ("Water > 90"), any number of them combined
// with AND. Pure, beside the AFR filters, so that every view of samples (the log explorer, the
// AFR analysis) reads them alike. The fields are those of a log record as numbers, with the
// record's place in its log and, for a recorded drive, its time.

#include "analysis/afr_sample.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

enum class SampleField : std::uint8_t {
    Rpm,
    Load, // one signed scale: boost in psi, vacuum as negative inches of mercury
    Tps,
    Timing,
    Output, // injector time, milliseconds
    Water,
    Air,
    Battery,
    Afr,
    Record, // the record's place among the records of its log, from 1
    Time,   // seconds from the start of a recorded drive; none for a log
};

inline constexpr std::size_t kSampleFieldCount = 11;

inline constexpr std::array<SampleField, kSampleFieldCount> kSampleFields = {
    SampleField::Rpm,    SampleField::Load,   SampleField::Tps, SampleField::Timing,
    SampleField::Output, SampleField::Water,  SampleField::Air, SampleField::Battery,
    SampleField::Afr,    SampleField::Record, SampleField::Time};

// "RPM", "Load", "T.P.S.", "Timing", "Output", "Water", "Air", "Battery", "AFR", "Record",
// "Time".
std::string SampleFieldName(SampleField field);
// The unit (Latin-1), empty for none: "rpm", "psi (vacuum -Hg)", "%", "\xB0", "mS", "\xB0 C",
// "V", "s".
std::string SampleFieldUnit(SampleField field);
// The name with its unit in brackets: "Water (\xB0 C)", "AFR".
std::string SampleFieldTitle(SampleField field);

enum class Comparison : std::uint8_t { Below, AtMost, Equal, NotEqual, AtLeast, Above };

inline constexpr std::array<Comparison, 6> kComparisons = {
    Comparison::Below,    Comparison::AtMost,  Comparison::Equal,
    Comparison::NotEqual, Comparison::AtLeast, Comparison::Above};

// "<", "<=", "=", "<>", ">=", ">".
std::string_view ComparisonSign(Comparison comparison);

struct RangeCondition {
    SampleField field = SampleField::Rpm;
    Comparison comparison = Comparison::Above;
    double value = 0;
    bool operator==(const RangeCondition&) const = default;
};

// Whether `fieldValue` passes: a field without a value (NaN) passes no condition.
bool ConditionHolds(const RangeCondition& condition, double fieldValue);

// "Water > 90", "AFR <= 12.5" (a point, whatever the locale).
std::string ConditionText(const RangeCondition& condition);

// The value of `field` that an AFR analysis sample keeps (RPM, T.P.S., water and AFR), nothing
// for the others.
std::optional<double> AfrSampleValue(const AfrSample& sample, SampleField field);

// The first condition of `conditions` the value fails, or nothing when it passes them all.
// `valueOf(field)` gives the sample's value of a field.
template <class ValueOf>
std::optional<std::size_t> FailedCondition(const std::vector<RangeCondition>& conditions,
                                           ValueOf&& valueOf) {
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        if (!ConditionHolds(conditions[i], valueOf(conditions[i].field))) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace kv
