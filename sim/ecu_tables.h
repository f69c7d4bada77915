// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values the ECU holds: the 16 x 16 main map (injector milliseconds in hundredths, rows over
// RPM, columns over load) and the 16 REFs values of every function page.

#include "sim/function_table.h"

#include <array>
#include <map>

namespace kv::sim {

struct MapCellValue {
    int value = 0;        // hundredths of a millisecond
    bool cleared = false; // the programmer cleared it: the ECU sends "=" and no digits
};

// Where a value lives: a page and, on the main map, its row.
struct PointRef {
    char page = 'M';
    int row = 1; // 1..16, main map pages only
    int ref = 1; // 1..16
};

class EcuTables {
  public:
    EcuTables();

    // Row and column 1..16; throws std::out_of_range outside.
    MapCellValue& Cell(int row, int column);
    const MapCellValue& Cell(int row, int column) const;

    // The 16 REFs values of a function page; throws std::out_of_range for a page without them.
    PointList& Refs(char page);
    const PointList& Refs(char page) const;

    // The value at a point of an editable page, and whether it is cleared (main map only).
    MapCellValue Get(const PointRef& point) const;
    // Sets the value, clamped to the page's range; a map cell is no longer cleared.
    void Set(const PointRef& point, int value);
    // Clears a map cell; other pages have nothing to clear. Returns true when a cell changed.
    bool Clear(const PointRef& point);

  private:
    std::array<std::array<MapCellValue, 16>, 16> map_{};
    std::map<char, PointList> refs_;
};

} // namespace kv::sim
