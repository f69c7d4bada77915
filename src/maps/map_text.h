// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map text of the map text window: a dated header over the dump, notes put on top, and
// the *.KVM map files it is saved to and opened from.

#include "core/date_format.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kv {

inline constexpr const char* kMapFileFilter = "Map files (*.KVM)";
inline constexpr const char* kMapsCaption = "Korvadyne Maps";

// "Korvadyne RQ Maps - ", a Tab, the date and time ("hh:mm:ss am/pm   dddd, mmmm d, yyyy"),
// CR LF, CR LF, then the dump exactly as the ECU sent it (its closing ETX included).
std::string MapTextWithHeader(const DateTime& now, std::string_view dump);

// "NOTES: " + note + CR LF CR LF + text: the note goes on top.
std::string MapTextWithNote(std::string_view note, std::string_view text);

// The window caption once a map file is open or saved: "Korvadyne Maps  - " + the file name.
std::string MapFileCaption(std::string_view fileName);

// Saves the map text: the text followed by one CR LF, replacing the file only once the new
// bytes are completely written. Throws FileError.
void WriteMapFile(const std::filesystem::path& path, std::string_view text);

// Opens a map file: every line followed by CR LF. Throws FileError for a file that cannot be
// read and for one that is no map text (see ReadUserTextFile).
std::string ReadMapFile(const std::filesystem::path& path);

} // namespace kv
