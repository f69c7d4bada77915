// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of the quick-keys help box.

#include <string>

namespace kv {

std::string QuickKeysText();

} // namespace kv
