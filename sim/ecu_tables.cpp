// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/ecu_tables.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kv::sim {

namespace {

// Converts a 1-based breakpoint to an array index and rejects anything outside 1..16.
std::size_t Index(int oneBased) {
    if (oneBased < 1 || oneBased > 16) {
        throw std::out_of_range("point " + std::to_string(oneBased) + " is not 1..16");
    }
    return static_cast<std::size_t>(oneBased - 1);
}

// Pages come from the function table. An unknown letter throws rather than returning null.
const FunctionPage& PageOf(char letter) {
    const FunctionPage* page = FindPage(letter);
    if (page == nullptr) {
        throw std::out_of_range(std::string("no page ") + letter);
    }
    return *page;
}

// A plausible base map: more fuel with load, a little more with RPM, a torque bump mid-range.
int DefaultCell(int row, int column) {
    // For example, row 8, column 3 gives 120 + 90 + 84 + 15 = 309, which is 3.09 ms.
    const int torqueBump = (row >= 6 && row <= 10) ? 15 : 0;
    return 120 + 45 * (column - 1) + 12 * (row - 1) + torqueBump;
}

} // namespace

EcuTables::EcuTables() {
    for (int row = 1; row <= 16; ++row) {
        for (int column = 1; column <= 16; ++column) {
            Cell(row, column).value = DefaultCell(row, column);
        }
    }
    // Only these letters get REFs. Refs(), which uses at(), throws for any other letter.
    for (char letter : std::string_view("imgRrwWCAaUXBJOISP")) {
        refs_[letter] = PageOf(letter).defaults;
    }
}

MapCellValue& EcuTables::Cell(int row, int column) {
    return map_[Index(row)][Index(column)];
}

const MapCellValue& EcuTables::Cell(int row, int column) const {
    return map_[Index(row)][Index(column)];
}

PointList& EcuTables::Refs(char page) {
    return refs_.at(page);
}

const PointList& EcuTables::Refs(char page) const {
    return refs_.at(page);
}

MapCellValue EcuTables::Get(const PointRef& point) const {
    // On map pages the ref is the column and the row picks the map row.
    if (IsMapPage(PageOf(point.page))) {
        return Cell(point.row, point.ref);
    }
    return {Refs(point.page)[Index(point.ref)], false};
}

void EcuTables::Set(const PointRef& point, int value) {
    const FunctionPage& page = PageOf(point.page);
    // The value is clamped to the page's min..max before storing. Writing the whole cell also
    // resets its cleared flag.
    value = std::clamp(value, page.min, page.max);
    if (IsMapPage(page)) {
        Cell(point.row, point.ref) = {value, false};
    } else {
        Refs(point.page)[Index(point.ref)] = value;
    }
}

bool EcuTables::Clear(const PointRef& point) {
    if (!IsMapPage(PageOf(point.page))) {
        return false;
    }
    MapCellValue& cell = Cell(point.row, point.ref);
    // Reports a change only the first time. Clearing an already cleared cell returns false.
    const bool changed = !cell.cleared;
    cell.cleared = true;
    return changed;
}

} // namespace kv::sim
