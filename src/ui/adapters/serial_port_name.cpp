#include "ui/adapters/serial_port_name.h"

#include <cstdlib>
#include <filesystem>

namespace kv {

std::string SerialDeviceName(int portNumber, const PortNamingSystem& system) {
    const std::string n = std::to_string(portNumber);
    if (system.windows) {
        return "COM" + n;
    }
    if (system.environment) {
        if (auto named = system.environment("KORVADYNE_COM" + n); named && !named->empty()) {
            return *named;
        }
    }
    const std::string index = std::to_string(portNumber - 1);
    const std::string usb = "/dev/ttyUSB" + index;
    if (system.exists && system.exists(usb)) {
        return usb;
    }
    return "/dev/ttyS" + index;
}

PortNamingSystem RunningSystemPortNaming() {
    PortNamingSystem system;
    system.environment = [](const std::string& variable) -> std::optional<std::string> {
        if (const char* value = std::getenv(variable.c_str())) {
            return std::string(value);
        }
        return std::nullopt;
    };
    system.exists = [](const std::string& path) {
        std::error_code error;
        return std::filesystem::exists(path, error);
    };
#ifdef _WIN32
    system.windows = true;
#endif
    return system;
}

} // namespace kv
