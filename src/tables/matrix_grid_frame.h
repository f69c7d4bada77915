// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One of the two matrix table grids of the centre area: 16 rows of 8 cells with row and column
// headers. TABLE_LOAD1 holds load columns 1 to 8 (row headers are element 0 of each row),
// TABLE_LOAD2 columns 9 to 16 (row headers are element 17). The table acquisition fills them.

#include <QFrame>
#include <QLabel>
#include <array>

namespace kv {

class MatrixGridFrame : public QFrame {
    Q_OBJECT

  public:
    static constexpr int kRows = 16;
    static constexpr int kColumns = 8;

    enum class Half { Left, Right };

    MatrixGridFrame(QWidget* parent, Half half);

    Half half() const { return half_; }
    // Element `element` of the row array RPM<row> held by this grid: 0..8 in the left grid,
    // 9..17 in the right. Throws std::out_of_range for a row or element it does not hold.
    QLabel* RPM(int row, int element) const;
    // COL0(element): 0..8 in the left grid, 9..17 in the right.
    QLabel* COL0(int element) const;
    // True when this grid holds the element (column) number.
    bool holds(int element) const;

  private:
    // Index within this grid: 0 row header, 1..8 cells (in load column order).
    std::size_t localIndex(int element) const;

    Half half_;
    std::array<std::array<QLabel*, kColumns + 1>, kRows> rows_{};
    std::array<QLabel*, kColumns + 1> headers_{};
};

} // namespace kv
