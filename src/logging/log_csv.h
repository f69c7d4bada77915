// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Data logs as CSV for spreadsheets and other log viewers.
//
// The CSV (RFC 4180, UTF-8 without byte-order mark, CR LF line ends) holds one header row and
// one row per record of the log text, in the order the records stand. Title blocks, note and
// statistics blocks are not records and are left out. Numbers are written as plain decimals
// ("08psi" becomes 8 in the Load column and "psi" in the Load unit column; " 85°c" becomes
// 85), so a spreadsheet reads them as numbers. A field that does not read as a number with
// its column's unit (line noise, a damaged file) is kept as text, so nothing is lost; the
// Aux placeholder "." becomes an empty cell. Status and Errors are texts as logged.
//
// Text cells are guarded against spreadsheet formulas: a cell starting with "=", "+", "-"
// or "@" gets a leading "'", since the texts come from the ECU's line or from a file.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace kv {

// The header row, without its line end; "\xC2\xB0" is the degree sign in UTF-8.
inline constexpr std::string_view kLogCsvHeader =
    "Record,RPM,Load,Load unit,TPS %,Timing \xC2\xB0,Injector ms,Injector unit,"
    "Water \xC2\xB0"
    "C,Air \xC2\xB0"
    "C,Battery V,AFR,Aux 1,Aux 2,Status,Errors";

struct LogCsv {
    std::string text;        // the whole CSV, header row first
    std::size_t records = 0; // rows written below the header
    std::size_t skipped = 0; // record-like lines left out: fewer than 13 fields after the number
};

// The CSV of a log text (the logger text, or the bytes of a *.KVL file: Latin-1, CR LF).
LogCsv LogTextToCsv(std::string_view logText);

// Saves the CSV of `logText` to `path`; the previous file stays as it was when saving fails.
// Throws FileError.
void WriteLogCsvFile(const std::filesystem::path& path, std::string_view logText);

} // namespace kv
