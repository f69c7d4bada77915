// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the cells of the analysis lie on engine speed and load: the labels the grids show, and
// the numbers a log record is compared with to find the nearest RPM site and load label.
//
// Load is one signed scale, as the ECU sends it: vacuum as negative inches of mercury (the label
// "30 Hg" is -30), boost as positive psi. Every load set has a " 0 Hg" label, so the nearest
// label is the same whether vacuum and boost are compared in their own units or converted.
// Sets whose low part is throttle position (" 0 %" .. "96 %") place a record without boost by
// its throttle, and one with boost among the psi labels, as the ECU itself does.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

using AxisLabels16 = std::array<std::string, 16>;

enum class LoadKind { Vacuum, Boost, Throttle };

struct LoadSite {
    LoadKind kind = LoadKind::Vacuum;
    double value = 0; // on the signed load scale; throttle percent for Throttle
    bool operator==(const LoadSite&) const = default;
};

// "30 Hg" -> vacuum -30, " 2psi" -> boost 2, "16 %" -> throttle 16; nothing for any other
// text (the grids' blank design captions).
std::optional<LoadSite> ParseLoadLabel(std::string_view label);

struct AnalysisAxes {
    AxisLabels16 rowLabels;    // as the grids' row headers show them
    AxisLabels16 columnLabels; // as the grids' column headers show them
    std::array<double, 16> rpmSites{};
    std::array<LoadSite, 16> loadSites{};
};

// The axes for the grids' headers. The RPM sites are those of the speed range whose row
// headers the grids show ("Idle" and "Load" stand for the ECU's sites in those rows); the load
// sites are the column labels. Before the first table load the columns have no labels: the
// load sites are then the ECU's vacuum and boost set for `statusE`, and the rows, which show
// their design captions, the 9000 rpm range.
AnalysisAxes AxesFromHeaders(const AxisLabels16& rowHeaders, const AxisLabels16& columnHeaders,
                             int statusE);

// Where a cell lies, for a tooltip: "3000 rpm, 15 Hg"; a row whose label is no number names its
// site too: "Idle (500 rpm), 30 Hg".
std::string CellPlaceText(const AnalysisAxes& axes, int row, int column);

// The row (1..16) of the RPM site nearest to `rpm`; of two equally near, the first.
int NearestRow(const AnalysisAxes& axes, double rpm);

// The column (1..16) of the load label nearest to `load` (signed scale), or for a load without
// boost on a set with throttle labels, the throttle label nearest to `tps`; of two equally
// near, the first.
int NearestColumn(const AnalysisAxes& axes, double load, double tps);

} // namespace kv
