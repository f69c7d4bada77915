// SPDX-License-Identifier: GPL-3.0-or-later
// Where a log record lands: the nearest RPM site and the nearest load label of the axes in
// force, at the edges of the axes, between two sites and on throttle sets.

#include "analysis/analysis_axes.h"
#include "analysis_fixtures.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Checks where a log record lands on the analysis axes. NearestRow gives a 1-based row from the
// RPM sites, and NearestColumn gives a 1-based column from the load labels. Both take the nearest
// site, the lower-numbered one at an exact halfway point, and clamp values past either end to the
// first or last. AxesFromHeaders builds the axes from the grid's row and column headers, and
// ParseLoadLabel reads one column label. Each test runs a table of cases and tags a failure with
// the case's name.
struct RowCase {
    const char* name;
    int statusE;
    double rpm;
    int row;
};

TEST(AnalysisAxes, TheNearestRpmSiteGivesTheRow) {
    // StatusE picks the RPM range: with 4, 11400 rpm falls in row 15 and 4600 rpm in row 9; with 8
    // the first site is no idle site, yet 600 rpm still lands in row 1.
    const RowCase cases[] = {
        {"below the first site", 0, 0, 1},
        {"on the idle site", 0, 500, 1},
        {"halfway between idle and 1000 takes the first", 0, 750, 1},
        {"just past halfway", 0, 751, 2},
        {"the Load row is 4000 rpm", 0, 4000, 8},
        {"halfway between 4000 and 4500 takes Load", 0, 4250, 8},
        {"far above the top site", 0, 20000, 16},
        {"12000 range: 11400 rpm", 4, 11400, 15},
        {"12000 range: 4600 rpm is nearer 5000 than Load", 4, 4600, 9},
        {"10000 range: no idle site, 600 rpm is row 1", 8, 600, 1},
        {"10000 range: the Load row is 6000 rpm", 8, 6100, 8},
    };
    for (const RowCase& c : cases) {
        // LoadedAxes builds the axes from the row captions and load set a table load writes for
        // that statusE, so these cases read the axes the grids would show.
        EXPECT_EQ(NearestRow(LoadedAxes(c.statusE), c.rpm), c.row) << c.name;
    }
}

struct ColumnCase {
    const char* name;
    int statusE;
    const char* page;
    double load;
    double tps;
    int column;
};

TEST(AnalysisAxes, TheNearestLoadLabelGivesTheColumn) {
    // StatusE 0, vacuum: 30 25 20 15 10 5 0 Hg, 2 4 6 8 10 14 16 18 20 psi.
    // StatusE 2, vacuum: 30 24 16 8 0 Hg, 2 6 9 13 ... 41 psi.
    // StatusE 0, throttle: 0 16 32 48 64 80 96 %, 2 4 6 8 10 14 16 18 20 psi.
    const ColumnCase cases[] = {
        {"more vacuum than the first label", 0, "z", -35, 0, 1},
        {"halfway between 30 and 25 Hg takes the first", 0, "z", -27.5, 0, 1},
        {"12 Hg is nearest 10 Hg", 0, "z", -12, 0, 5},
        {"no load is the 0 Hg label", 0, "z", 0, 0, 7},
        {"1 psi lies halfway between 0 Hg and 2 psi", 0, "z", 1, 0, 7},
        {"1.1 psi is nearer 2 psi", 0, "z", 1.1, 0, 8},
        {"12 psi lies halfway between 10 and 14 psi", 0, "z", 12, 0, 12},
        {"more boost than the last label", 0, "z", 30, 0, 16},
        {"41 psi set: 4 psi between 2 and 6", 2, "z", 4, 0, 6},
        {"41 psi set: 20 Hg between 24 and 16", 2, "z", -20, 0, 2},
        {"throttle set: vacuum goes by throttle", 0, "Z", -10, 40, 3},
        {"throttle set: 100 % throttle without boost", 0, "Z", 0, 100, 7},
        {"throttle set: boost goes by psi, not by throttle", 0, "Z", 3, 100, 8},
        {"throttle set: 9 psi", 0, "Z", 9, 100, 11},
    };
    for (const ColumnCase& c : cases) {
        // Vacuum is passed as negative Hg, so -12 lies between the 15 and 10 Hg labels and is
        // nearer 10, column 5. On the throttle page "Z" vacuum is placed by throttle instead: 40 %
        // lies between 32 and 48 and is nearer 32, column 3. Boost still goes by psi, so 9 psi,
        // halfway between 8 and 10, takes column 11.
        EXPECT_EQ(NearestColumn(LoadedAxes(c.statusE, c.page), c.load, c.tps), c.column) << c.name;
    }
}

TEST(AnalysisAxes, BeforeATableLoadTheEcusOwnLoadSetAndTheDesignRowsAreUsed) {
    const AxisLabels16 designRows = {"IDLE", "1000", "1500", "2000", "2500", "3000",
                                     "3500", "LOAD", "4500", "5000", "5500", "6000",
                                     "6500", "7000", "8000", "9000"};
    // An all-blank column header set makes AxesFromHeaders take the ECU's own labels for statusE
    // 2, and the row captions IDLE and LOAD become the 500 and 4000 rpm sites.
    const AnalysisAxes axes = AxesFromHeaders(designRows, AxisLabels16{}, 2);
    EXPECT_EQ(axes.columnLabels[0], "30 Hg") << "the ECU's own set names the blank columns";
    EXPECT_EQ(axes.columnLabels[15], "41psi");
    EXPECT_EQ(axes.loadSites[2], (LoadSite{LoadKind::Vacuum, -16})) << "41 psi set of StatusE 2";
    EXPECT_EQ(axes.rpmSites[0], 500);
    EXPECT_EQ(axes.rpmSites[7], 4000);
    EXPECT_EQ(axes.rowLabels[0], "IDLE");
}

TEST(AnalysisAxes, LoadLabelsReadAsVacuumBoostOrThrottle) {
    EXPECT_EQ(ParseLoadLabel("30 Hg"), (LoadSite{LoadKind::Vacuum, -30}));
    EXPECT_EQ(ParseLoadLabel(" 0 Hg"), (LoadSite{LoadKind::Vacuum, 0}));
    EXPECT_EQ(ParseLoadLabel(" 2psi"), (LoadSite{LoadKind::Boost, 2}));
    EXPECT_EQ(ParseLoadLabel("96 %"), (LoadSite{LoadKind::Throttle, 96}));
    // A label needs both a number and a known unit; a lone unit, a stray character before the
    // number, an unknown unit or a plain word gives no value.
    for (const char* text : {"", "Hg", "psi", "x2psi", "30 bar", "LOAD"}) {
        EXPECT_FALSE(ParseLoadLabel(text).has_value()) << text;
    }
}

} // namespace
} // namespace kv::test
