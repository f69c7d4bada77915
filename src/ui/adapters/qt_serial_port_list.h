// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The running system's serial ports: what Qt Serial Port lists, the environment, and the
// devices given on the command line.

#include "ui/adapters/serial_port_name.h"

#include <map>
#include <string>
#include <vector>

namespace kv {

// The serial devices of this machine with what the system knows about each.
std::vector<SerialPortListing> QtListedSerialPorts();

// The naming of the running system, with the devices given by --port.
PortNamingSystem RunningSystemPortNaming(std::map<int, std::string> commandLine = {});

} // namespace kv
