// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The samples shown, as CSV for spreadsheets: a title line, then one line per sample with its
// source, every field, the status flags and the fault text. Numbers are written with a point
// in every locale; texts with a comma or a quote are quoted.

#include "explorer/explorer_samples.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// The title line: "Source,RPM,Load (psi, vacuum -Hg),...,Status,Faults" with CR LF.
std::string ExplorerCsvTitle();

// The lines of the samples of `source` where `kept` is 1 (all when `kept` is empty), each with
// CR LF.
void AppendExplorerCsv(std::string& csv, const ExplorerSource& source,
                       const std::vector<std::uint8_t>& kept);

// The status flags as words: "DECEL REVlim", "" for none.
std::string StatusFlagWords(std::uint8_t flags);

} // namespace kv
