#pragma once
// What the main window needs from the platform: the same as every other window.

#include "ui/adapters/window_platform.h"

namespace kv {

using Form1Platform = WindowPlatform;

} // namespace kv
