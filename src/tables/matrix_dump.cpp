#include "tables/matrix_dump.h"

#include "core/text.h"

#include <array>
#include <stdexcept>

namespace kv {

namespace {

constexpr std::size_t kCellWidth = 5;
constexpr int kCellsPerRow = 16;

using RowCaptions = std::array<const char*, 16>;

// Engine speed ranges of the ECU, by StatusE.
constexpr RowCaptions kRowsTo12000 = {"Idle", "1000",  "1500",  "2000", "2500", "3000",
                                      "3500", "Load",  "5000",  "6000", "7000", "8000",
                                      "9000", "10000", "11000", "12000"};
constexpr RowCaptions kRowsTo10000 = {"1000", "2000", "3000", "4000", "4500", "5000",
                                      "5500", "Load", "6500", "7000", "7500", "8000",
                                      "8500", "9000", "9500", "10000"};
constexpr RowCaptions kRowsTo9000 = {"Idle", "1000", "1500", "2000", "2500", "3000",
                                     "3500", "Load", "4500", "5000", "5500", "6000",
                                     "6500", "7000", "8000", "9000"};

constexpr int kStatusE12000Rpm = 1 << 2;
constexpr int kStatusE10000Rpm = 1 << 3;

} // namespace

CellPosition DumpCellPosition(int k) {
    return {(k - 1) / kCellsPerRow + 1, (k - 1) % kCellsPerRow + 1};
}

std::string DumpCellText(std::string_view dump, int k) {
    if (k < 1 || k > kMatrixCells) {
        throw std::out_of_range("dump cell " + std::to_string(k));
    }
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
    const RowCaptions& captions = (statusE & kStatusE12000Rpm) != 0   ? kRowsTo12000
                                  : (statusE & kStatusE10000Rpm) != 0 ? kRowsTo10000
                                                                      : kRowsTo9000;
    return captions.at(static_cast<std::size_t>(row - 1));
}

} // namespace kv
