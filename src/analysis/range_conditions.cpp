// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/range_conditions.h"

#include "core/numeric.h"
#include "core/text.h"

#include <cmath>

namespace kv {

// Every enumerator has its case, so the empty string after the switch is reached only by a value
// outside the enum.
std::string SampleFieldName(SampleField field) {
    switch (field) {
    case SampleField::Rpm:
        return "RPM";
    case SampleField::Load:
        return "Load";
    case SampleField::Tps:
        return "T.P.S.";
    case SampleField::Timing:
        return "Timing";
    case SampleField::Output:
        return "Output";
    case SampleField::Water:
        return "Water";
    case SampleField::Air:
        return "Air";
    case SampleField::Battery:
        return "Battery";
    case SampleField::Afr:
        return "AFR";
    case SampleField::Record:
        return "Record";
    case SampleField::Time:
        return "Time";
    }
    return {};
}

// The degree is the single character kDegreeSign, so Timing's unit is that character alone, and
// Water and Air share it followed by " C". AFR and Record fall through to the empty string, which
// SampleFieldTitle takes as no unit.
std::string SampleFieldUnit(SampleField field) {
    const std::string degree(1, kDegreeSign);
    switch (field) {
    case SampleField::Rpm:
        return "rpm";
    case SampleField::Load:
        return "psi, vacuum -Hg";
    case SampleField::Tps:
        return "%";
    case SampleField::Timing:
        return degree;
    case SampleField::Output:
        return "mS";
    case SampleField::Water:
    case SampleField::Air:
        return degree + " C";
    case SampleField::Battery:
        return "V";
    case SampleField::Time:
        return "s";
    case SampleField::Afr:
    case SampleField::Record:
        break;
    }
    return {};
}

// Water gives "Water (" plus the degree and " C)". AFR, with an empty unit, gives just "AFR".
std::string SampleFieldTitle(SampleField field) {
    const std::string unit = SampleFieldUnit(field);
    return unit.empty() ? SampleFieldName(field) : SampleFieldName(field) + " (" + unit + ")";
}

std::string_view ComparisonSign(Comparison comparison) {
    switch (comparison) {
    case Comparison::Below:
        return "<";
    case Comparison::AtMost:
        return "<=";
    case Comparison::Equal:
        return "=";
    case Comparison::NotEqual:
        return "<>";
    case Comparison::AtLeast:
        return ">=";
    case Comparison::Above:
        return ">";
    }
    return {};
}

// NaN is turned away before the switch because NaN != x is true. Without this check NotEqual would
// pass a missing value while every other comparison failed it. Equal compares exactly, with no
// tolerance.
bool ConditionHolds(const RangeCondition& condition, double fieldValue) {
    if (std::isnan(fieldValue)) {
        return false;
    }
    switch (condition.comparison) {
    case Comparison::Below:
        return fieldValue < condition.value;
    case Comparison::AtMost:
        return fieldValue <= condition.value;
    case Comparison::Equal:
        return fieldValue == condition.value;
    case Comparison::NotEqual:
        return fieldValue != condition.value;
    case Comparison::AtLeast:
        return fieldValue >= condition.value;
    case Comparison::Above:
        return fieldValue > condition.value;
    }
    return false;
}

// The field name, the sign and the value are joined by single spaces: Water, Above and 90 give
// "Water > 90".
std::string ConditionText(const RangeCondition& condition) {
    return SampleFieldName(condition.field) + " " +
           std::string(ComparisonSign(condition.comparison)) + " " +
           ShortestDecimal(condition.value);
}

// An AfrSample keeps only RPM, T.P.S., water and AFR, so any other field takes the default branch
// and yields nothing.
std::optional<double> AfrSampleValue(const AfrSample& sample, SampleField field) {
    switch (field) {
    case SampleField::Rpm:
        return sample.rpm;
    case SampleField::Tps:
        return sample.tps;
    case SampleField::Water:
        return sample.water;
    case SampleField::Afr:
        return sample.afr;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace kv
