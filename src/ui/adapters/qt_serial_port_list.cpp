// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/qt_serial_port_list.h"

#include "ui/adapters/serial_port_failure.h"

#include <QSerialPortInfo>
#include <cstdlib>

namespace kv {

// Each port that Qt Serial Port reports becomes one listing built from its system location (the
// device path), manufacturer, description and serial number. The vector is empty when no port is
// found.
std::vector<SerialPortListing> QtListedSerialPorts() {
    std::vector<SerialPortListing> listed;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        listed.push_back({info.systemLocation().toStdString(), info.manufacturer().toStdString(),
                          info.description().toStdString(), info.serialNumber().toStdString()});
    }
    return listed;
}

PortNamingSystem RunningSystemPortNaming(std::map<int, std::string> commandLine) {
    PortNamingSystem system;
    system.commandLine = std::move(commandLine);
    // The lookup reads the process environment at each call, not once here. An unset variable
    // gives nullopt, which is kept apart from one set to an empty value.
    system.environment = [](const std::string& variable) -> std::optional<std::string> {
        if (const char* value = std::getenv(variable.c_str())) {
            return std::string(value);
        }
        return std::nullopt;
    };
    system.listPorts = QtListedSerialPorts;
#ifdef _WIN32
    system.windows = true;
#else
    system.deviceProblem = SerialDeviceProblem;
#endif
    return system;
}

} // namespace kv
