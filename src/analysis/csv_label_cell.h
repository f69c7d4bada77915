// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One text cell of the analysis window's CSV files (axis labels such as "2500" or "-5 Hg").

#include <string>
#include <string_view>

namespace kv {

// The label without its outer blanks; quoted, with inner quotes doubled, when it holds a
// character a spreadsheet could take for a cell separator (comma, semicolon, Tab) or a quote,
// so the file reads back with the same cells in every locale's spreadsheet.
std::string CsvLabelCell(std::string_view label);

} // namespace kv
