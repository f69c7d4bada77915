// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare/compare_headers.h"

#include "core/numeric.h"
#include "core/text.h"
#include "formats/axis_labels.h"
#include "formats/map_rpm_sites.h"
#include "tables/matrix_cells.h"
#include "tables/matrix_dump.h"

#include <cctype>

namespace kv {

namespace {

// The speed ranges with the StatusE bits that choose them, so a row captioned "Idle" or "Load"
// is named by the ECU's RPM site of that range.
struct RpmRange {
    // Points at the range's table of row captions; statusE is the StatusE value that selects that
    // range, so RangeStatusE can turn a set of row headers back into a StatusE for RpmAxis.
    const MapRpmSites* rows;
    int statusE;
};

// Tried in this order and the first match wins; the last range is listed with 0, the same value
// RangeStatusE returns when no range matches.
constexpr std::array<RpmRange, 3> kRpmRanges = {{
    {&kMapRpmTo12000, 1 << 2},
    {&kMapRpmTo10000, 1 << 3},
    {&kMapRpmTo9000, 0},
}};

// Trimmed and upper-cased, so "idle " and "IDLE" compare equal.
std::string Upper(std::string_view text) {
    std::string upper(TrimBlanks(text));
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

int RangeStatusE(const std::array<std::string, 16>& rows) {
    for (const RpmRange& range : kRpmRanges) {
        bool same = true;
        // Stops at the first row that differs; all 16 labels must match for the range to be
        // chosen.
        for (std::size_t i = 0; i < rows.size() && same; ++i) {
            same = Upper(rows[i]) == Upper((*range.rows)[i]);
        }
        if (same) {
            return range.statusE;
        }
    }
    return 0;
}

bool AllBlank(const std::array<std::string, 16>& labels) {
    for (const std::string& label : labels) {
        if (!TrimBlanks(label).empty()) {
            return false;
        }
    }
    return true;
}

} // namespace

MapHeaders HeadersOfGrids(const MatrixCells& grids,
                          const std::function<std::string(int column)>& columnHeader) {
    MapHeaders headers;
    for (int i = 1; i <= 16; ++i) {
        headers.rows.at(static_cast<std::size_t>(i - 1)) = grids.GetCellText(i, 0);
        headers.columns.at(static_cast<std::size_t>(i - 1)) = columnHeader(i);
    }
    return headers;
}

MapHeaders HeadersToShow(const MapHeaders& grids, int statusE) {
    MapHeaders headers = grids;
    // Rows and columns are replaced independently, and only when all 16 of their labels are blank;
    // a set with a single label is kept whole.
    if (AllBlank(headers.rows)) {
        for (int row = 1; row <= 16; ++row) {
            headers.rows.at(static_cast<std::size_t>(row - 1)) =
                RowHeaderCaption(statusE, row, false);
        }
    }
    if (AllBlank(headers.columns)) {
        headers.columns = LoadAxisSet(statusE, "");
    }
    return headers;
}

std::string CellPlace(const MapHeaders& headers, CellPosition cell) {
    const auto row = static_cast<std::size_t>(cell.row - 1);
    const std::string label(TrimBlanks(headers.rows.at(row)));
    std::string text;
    // A plain number such as "3000" is taken as the speed itself; any other label needs its site
    // looked up.
    if (IsDecimalNumberText(label)) {
        text = label + " rpm";
    } else {
        // The range comes from the row headers themselves, not from the live StatusE, so the site
        // belongs to the range the labels were written for.
        const std::string site(TrimBlanks(RpmAxis(RangeStatusE(headers.rows)).points.at(row)));
        text = label + " (" + site + " rpm)";
    }
    text += ", ";
    text += TrimBlanks(headers.columns.at(static_cast<std::size_t>(cell.column - 1)));
    return text;
}

} // namespace kv
