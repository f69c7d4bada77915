// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Maps for the compare's tests, and their dumps in the ECU's layout: 16 rows of 80 characters,
// each row from load column 1 at its left, a cell a blank and four digits (" 0725" is 07.25)
// or "=----" for no value.

#include "compare/map_compare.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace kv::test {

// Every cell `hundredths`, then the cells given set to their values (nothing: no value).
inline CompareMap
MapOf(int hundredths,
      std::initializer_list<std::pair<CellPosition, std::optional<int>>> cells = {}) {
    CompareMap map{};
    ForEachCompareCell([&](CellPosition cell) { CellOf(map, cell) = hundredths; });
    for (const auto& [cell, value] : cells) {
        CellOf(map, cell) = value;
    }
    return map;
}

inline std::string CellField(std::optional<int> hundredths) {
    if (!hundredths) {
        return "=----";
    }
    std::string field = " ";
    for (const int place : {1000, 100, 10, 1}) {
        field += static_cast<char>('0' + *hundredths / place % 10);
    }
    return field;
}

inline std::string DumpOf(const CompareMap& map) {
    std::string dump;
    ForEachCompareCell([&](CellPosition cell) { dump += CellField(CellOf(map, cell)); });
    return dump;
}

// Every cell of row r, column c holding r.cc (row 3, column 7 is 03.07).
inline CompareMap NumberedMap() {
    CompareMap map{};
    ForEachCompareCell(
        [&](CellPosition cell) { CellOf(map, cell) = cell.row * 100 + cell.column; });
    return map;
}

} // namespace kv::test
