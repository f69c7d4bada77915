// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/matrix_dump.h"

#include "core/text.h"
#include "formats/map_rpm_sites.h"

#include <array>
#include <stdexcept>

namespace kv {

namespace {

// Each dump cell is five characters: one mark, then four digits that show as two digits, ".", two
// digits.
constexpr std::size_t kCellWidth = 5;
constexpr int kCellsPerRow = 16;

// StatusE bits that pick the engine-speed caption set; with neither set, the 9000 set is used.
constexpr int kStatusE12000Rpm = 1 << 2;
constexpr int kStatusE10000Rpm = 1 << 3;

} // namespace

// Example: k = 17 gives row 16/16+1 = 2 and column 16%16+1 = 1, and k = 256 gives (16, 16).
CellPosition DumpCellPosition(int k) {
    return {(k - 1) / kCellsPerRow + 1, (k - 1) % kCellsPerRow + 1};
}

std::string DumpCellText(std::string_view dump, int k) {
    if (k < 1 || k > kMatrixCells) {
        throw std::out_of_range("dump cell " + std::to_string(k));
    }
    // The mark of cell k sits at 5k-4: cell 1 at 1, cell 2 at 6, with its digits at 7-8 and 9-10.
    const std::size_t start = kCellWidth * static_cast<std::size_t>(k) - 4;
    if (Mid(dump, start, 1) == "=") {
        return "--.--";
    }
    return Mid(dump, start + 1, 2) + "." + Mid(dump, start + 3, 2);
}

std::string RowHeaderCaption(int statusE, int row, bool rightGrid) {
    if (rightGrid && row == 1) {
        return "Aux";
    }
    // Bit 2 is tested before bit 3, so a StatusE with both set takes the 12000 captions.
    const MapRpmSites& captions = (statusE & kStatusE12000Rpm) != 0   ? kMapRpmTo12000
                                  : (statusE & kStatusE10000Rpm) != 0 ? kMapRpmTo10000
                                                                      : kMapRpmTo9000;
    return captions.at(static_cast<std::size_t>(row - 1));
}

} // namespace kv
