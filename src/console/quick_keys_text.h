#pragma once
// The text of the quick-keys help box.

#include <string>

namespace kv {

std::string QuickKeysText();

} // namespace kv
