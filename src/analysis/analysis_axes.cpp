// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/analysis_axes.h"

#include "core/numeric.h"
#include "core/text.h"
#include "formats/axis_labels.h"
#include "formats/map_rpm_sites.h"

#include <cctype>
#include <cmath>
#include <cstddef>

namespace kv {

namespace {

// Maps a label's ending to the kind of load it names.
struct LabelUnit {
    std::string_view unit;
    LoadKind kind;
};

// Tried in order; the first unit the label ends with decides. If the text before it is no number,
// the label is rejected without trying the other units.
constexpr std::array<LabelUnit, 3> kLabelUnits = {{
    {"Hg", LoadKind::Vacuum},
    {"psi", LoadKind::Boost},
    {"%", LoadKind::Throttle},
}};

// The speed ranges, each with the StatusE bits that choose it, so the REFs RPM list of the same
// range gives the sites of the rows captioned "Idle" and "Load".
struct RpmRange {
    // The row captions of one speed range, compared with the grids' row headers.
    const MapRpmSites* rowHeaders;
    // The value handed to RpmAxis to get this range's RPM list.
    int statusE;
};

// The 12000 range is tested first and 9000 last; the first range whose captions all match wins.
constexpr std::array<RpmRange, 3> kRpmRanges = {{
    {&kMapRpmTo12000, 1 << 2},
    {&kMapRpmTo10000, 1 << 3},
    {&kMapRpmTo9000, 0},
}};

// The cast to unsigned char keeps std::toupper defined for bytes above 127. "idle" equals "IDLE",
// but texts of different length never match.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Every header, trimmed, must equal the range's caption at the same index; one differing header
// rejects the range.
bool HeadersShowRange(const AxisLabels16& headers, const MapRpmSites& range) {
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (!SameIgnoringCase(TrimBlanks(headers[i]), range[i])) {
            return false;
        }
    }
    return true;
}

// Chosen from the captions alone, independently of the statusE the caller passes to
// AxesFromHeaders.
int RangeStatusE(const AxisLabels16& rowHeaders) {
    for (const RpmRange& range : kRpmRanges) {
        if (HeadersShowRange(rowHeaders, *range.rowHeaders)) {
            return range.statusE;
        }
    }
    return 0; // no known range: the 9000 rpm range of the design captions
}

// All or nothing: one label that does not parse, such as a blank caption, rejects the whole set.
std::optional<std::array<LoadSite, 16>> LoadSitesOf(const AxisLabels16& labels) {
    std::array<LoadSite, 16> sites{};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::optional<LoadSite> site = ParseLoadLabel(labels[i]);
        if (!site) {
            return std::nullopt;
        }
        sites[i] = *site;
    }
    return sites;
}

// The first of the sites for which `wanted` holds that is nearest to `value`; 0 when none.
template <class Wanted>
int NearestSite(const std::array<LoadSite, 16>& sites, double value, Wanted&& wanted) {
    // `best` 0 marks "none yet". The strict `<` keeps the first of equally near sites: with sites
    // -30, -15, 0 and value -7.5, the distances are 22.5, 7.5 and 7.5, so column 2 wins.
    int best = 0;
    double bestDistance = 0;
    for (std::size_t i = 0; i < sites.size(); ++i) {
        if (!wanted(sites[i])) {
            continue;
        }
        const double distance = std::abs(sites[i].value - value);
        if (best == 0 || distance < bestDistance) {
            best = static_cast<int>(i) + 1;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

std::optional<LoadSite> ParseLoadLabel(std::string_view label) {
    const std::string_view text = TrimBlanks(label);
    for (const LabelUnit& unit : kLabelUnits) {
        if (!text.ends_with(unit.unit)) {
            continue;
        }
        const std::string_view number = TrimBlanks(text.substr(0, text.size() - unit.unit.size()));
        if (!IsDecimalNumberText(number)) {
            return std::nullopt;
        }
        const double value = NumericValue(number);
        // Vacuum takes the negated absolute value, so "30 Hg" and "-30 Hg" both give -30. Boost
        // and throttle keep their sign.
        return LoadSite{unit.kind, unit.kind == LoadKind::Vacuum ? -std::abs(value) : value};
    }
    return std::nullopt;
}

AnalysisAxes AxesFromHeaders(const AxisLabels16& rowHeaders, const AxisLabels16& columnHeaders,
                             int statusE) {
    AnalysisAxes axes;
    axes.rowLabels = rowHeaders;
    axes.columnLabels = columnHeaders;
    // The RPM sites follow the range the row captions show, each point label read as a number.
    const PointLabels rpmList = RpmAxis(RangeStatusE(rowHeaders)).points;
    for (std::size_t i = 0; i < rpmList.size(); ++i) {
        axes.rpmSites[i] = NumericValue(rpmList[i]);
    }
    if (const auto sites = LoadSitesOf(columnHeaders)) {
        axes.loadSites = *sites;
    } else {
        // Before a table load the grids' column headers are blank: the ECU's own load set
        // names the columns, so a tuner sees which load each column bins.
        axes.columnLabels = LoadAxisSet(statusE, "");
        // value() throws std::bad_optional_access unless every label of the ECU's set parses.
        axes.loadSites = LoadSitesOf(axes.columnLabels).value();
    }
    return axes;
}

std::string CellPlaceText(const AnalysisAxes& axes, int row, int column) {
    const auto r = static_cast<std::size_t>(row - 1);
    const std::string label(TrimBlanks(axes.rowLabels.at(r)));
    const std::string site = ShortestDecimal(axes.rpmSites.at(r));
    // A numeric caption is itself the speed: "3000 rpm". Any other caption is followed by its
    // site: "Idle (500 rpm)".
    std::string text = IsDecimalNumberText(label) ? label + " rpm" : label + " (" + site + " rpm)";
    text += ", ";
    text += TrimBlanks(axes.columnLabels.at(static_cast<std::size_t>(column - 1)));
    return text;
}

int NearestRow(const AnalysisAxes& axes, double rpm) {
    // Starts at row 1 and moves only to a strictly nearer site, so ties keep the lower row: with
    // sites 500 and 1000 and rpm 750, row 1.
    int best = 1;
    for (std::size_t i = 1; i < axes.rpmSites.size(); ++i) {
        if (std::abs(axes.rpmSites[i] - rpm) <
            std::abs(axes.rpmSites[static_cast<std::size_t>(best - 1)] - rpm)) {
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

int NearestColumn(const AnalysisAxes& axes, double load, double tps) {
    // The two predicates split the sites into throttle labels and pressure (vacuum or boost)
    // labels.
    const auto isThrottle = [](const LoadSite& site) { return site.kind == LoadKind::Throttle; };
    const auto isPressure = [](const LoadSite& site) { return site.kind != LoadKind::Throttle; };
    // Without boost, the throttle labels are tried first. A set without any returns 0 and falls
    // through to the pressure labels; with boost, the pressure labels go first. The last call
    // serves a set of only throttle labels, even under boost.
    if (load <= 0) {
        if (const int column = NearestSite(axes.loadSites, tps, isThrottle); column != 0) {
            return column;
        }
    }
    if (const int column = NearestSite(axes.loadSites, load, isPressure); column != 0) {
        return column;
    }
    return NearestSite(axes.loadSites, tps, isThrottle);
}

} // namespace kv
