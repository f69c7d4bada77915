// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What Save Log writes: the log itself (*.KVL) or its records as CSV. The name the user types
// decides where it says so, so a file never holds the other format under its suffix.

#include <string_view>

namespace kv {

enum class SaveLogFormat { Log, Csv };

// A ".csv" or ".kvl" suffix of the file name, in any case, decides; a name with neither
// follows the filter the user picked in the dialog.
SaveLogFormat SaveLogFormatFor(std::string_view path, bool csvFilterPicked);

} // namespace kv
