// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's widgets the matrix grids and the table load drive: the two grid frames,
// and the capture row's title (the cell history shows its title there).

#include "tables/matrix_grid_frame.h"

class QWidget;

namespace kv {

class CaptionLabel;

struct MatrixGridWidgets {
    MatrixGridFrame* TABLE_LOAD1 = nullptr; // load columns 1 to 8
    MatrixGridFrame* TABLE_LOAD2 = nullptr; // load columns 9 to 16
    CaptionLabel* CAPTure_Label = nullptr;

    // Element `element` (0..17) of the grid row array RPM<row> (1..16), and COL0(element).
    QLabel* RPM(int row, int element) const {
        return TABLE_LOAD1->holds(element) ? TABLE_LOAD1->RPM(row, element)
                                           : TABLE_LOAD2->RPM(row, element);
    }
    QLabel* COL0(int element) const {
        return TABLE_LOAD1->holds(element) ? TABLE_LOAD1->COL0(element)
                                           : TABLE_LOAD2->COL0(element);
    }
};

} // namespace kv
