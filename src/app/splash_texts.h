// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the splash window: the version, the revision and the credit lines.

#include "app/program_version.h"

#include <string>

namespace kv {

// "Version 2.1": the first two numbers of the version.
std::string VersionCaption(const ProgramVersion& version);
// "Rev " and the third number of the version.
std::string RevCaption(const ProgramVersion& version);
// "Software by - ", the maker's name line and its postal address in three lines, joined by
// CR LF.
std::string CreditLines();
// The product name under the banner.
std::string ProductName();

} // namespace kv
