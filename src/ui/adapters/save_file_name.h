// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The name a save dialog saves to. A name typed without a suffix gets the suffix of the filter
// chosen in the dialog, so "map2" saved under "Map files (*.KVM)" is written as map2.KVM and
// Open Map, which lists *.KVM, finds it again. A typed suffix is kept as typed: "run.csv"
// saved under "LOG files (*.KVL)" stays run.csv (the logger then writes CSV). The suffix is
// what follows the name's last "." (as Qt's dialog reads it), so "map2." has none.

#include <string>
#include <string_view>

namespace kv {

// The suffix a filter names first: "KVL" for "LOG files (*.KVL)", "csv" for
// "CSV files (*.csv *.txt)"; empty when it names none.
std::string FilterSuffix(std::string_view filter);

// `typed` (a path) with the suffix of `chosenFilter` added when its file name has none.
std::string SavedFileName(const std::string& typed, std::string_view chosenFilter);

} // namespace kv
