#pragma once
// Which device "COM port# n" opens. On Windows it is COMn. Elsewhere the environment variable
// KORVADYNE_COMn names the device when it is set (the ECU simulator prints the value to use),
// else /dev/ttyUSB<n-1> when that exists, else /dev/ttyS<n-1>.

#include <functional>
#include <optional>
#include <string>

namespace kv {

struct PortNamingSystem {
    std::function<std::optional<std::string>(const std::string& variable)> environment;
    std::function<bool(const std::string& path)> exists;
    bool windows = false;
};

std::string SerialDeviceName(int portNumber, const PortNamingSystem& system);

// The running system: its environment, its file system and its kind.
PortNamingSystem RunningSystemPortNaming();

} // namespace kv
