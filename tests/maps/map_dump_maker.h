// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Map dumps for tests: cell c of map row r holds the number r.cc (row 3, cell 7 is 3.07), laid
// out as the ECU lays it out: 16 rows of 80 characters, the cells of a row counted from its
// right end, each cell an unused character and four digits.

#include <string>

namespace kv::test {

inline std::string MapCellText(int row, int cell) {
    const auto twoDigits = [](int n) {
        return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
    };
    return std::string("x").append(twoDigits(row)).append(twoDigits(cell));
}

// The first `rows` rows of the dump, followed by the block's end character when `withEtx`.
inline std::string MapDumpText(int rows = 16, bool withEtx = true) {
    std::string dump;
    for (int row = 1; row <= rows; ++row) {
        for (int cell = 16; cell >= 1; --cell) {
            dump += MapCellText(row, cell);
        }
    }
    if (withEtx) {
        dump += '\x03';
    }
    return dump;
}

inline double MapCellNumber(int row, int cell) {
    return row + cell / 100.0;
}

} // namespace kv::test
