// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help texts of the lower area: what the keys do while connected, and how to connect.

#include <string>

namespace kv {

std::string ConnectedNavigationHelp(); // HELP_Label1 while connected
std::string ConnectedShortCutHelp();   // HELP_Label2 while connected
std::string DisconnectedHelp();        // HELP_Label1 while disconnected

} // namespace kv
