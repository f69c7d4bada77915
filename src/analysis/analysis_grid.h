// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 16 x 16 cells of the main map as the AFR analysis keeps them: rows over engine speed
// (the map's pages, LivePage), columns over load (its REFs points, LiveRef), both 1..16.

#include "link/console_state.h"

#include <array>
#include <cstddef>

namespace kv {

inline constexpr int kAnalysisSize = 16;

// One value per cell, at [row - 1][column - 1].
template <class T> using CellArray = std::array<std::array<T, kAnalysisSize>, kAnalysisSize>;

inline bool IsMapCell(CellPosition cell) {
    return cell.row >= 1 && cell.row <= kAnalysisSize && cell.column >= 1 &&
           cell.column <= kAnalysisSize;
}

template <class T> T& At(CellArray<T>& cells, CellPosition cell) {
    return cells.at(static_cast<std::size_t>(cell.row - 1))
        .at(static_cast<std::size_t>(cell.column - 1));
}

template <class T> const T& At(const CellArray<T>& cells, CellPosition cell) {
    return cells.at(static_cast<std::size_t>(cell.row - 1))
        .at(static_cast<std::size_t>(cell.column - 1));
}

template <class T> CellArray<T> FilledCells(const T& value) {
    CellArray<T> cells;
    for (auto& row : cells) {
        row.fill(value);
    }
    return cells;
}

// Calls step(cell) for every cell, row 1 first, columns 1..16 in each row.
template <class Step> void ForEachCell(Step&& step) {
    for (int row = 1; row <= kAnalysisSize; ++row) {
        for (int column = 1; column <= kAnalysisSize; ++column) {
            step(CellPosition{row, column});
        }
    }
}

} // namespace kv
