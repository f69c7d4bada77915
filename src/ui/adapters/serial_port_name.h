// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which device "COM port# n" opens. On Windows it is COMn. Elsewhere, in this order:
//   1. the device given with --port n=DEVICE;
//   2. the device in the environment variable KORVADYNE_COMn (the ECU simulator prints it);
//   3. the n-th USB serial adapter the system lists: ttyUSB* (USB-to-serial chips) before
//      ttyACM* (CDC-ACM chips), each in the order of their numbers, so COM1 is /dev/ttyUSB0
//      wherever that exists;
//   4. past the adapters, the built-in serial port /dev/ttyS<n-1>.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kv {

inline constexpr int kComPortCount = 6;

// One serial device as the system lists it; a text is empty when the system does not know it.
struct SerialPortListing {
    std::string device; // "/dev/ttyUSB0"
    std::string manufacturer;
    std::string product;
    std::string serialNumber;
};

struct PortNamingSystem {
    // The devices given on the command line, by port number.
    std::map<int, std::string> commandLine;
    std::function<std::optional<std::string>(const std::string& variable)> environment;
    // The serial devices of the machine, in any order.
    std::function<std::vector<SerialPortListing>()> listPorts;
    // Why a device cannot be used now: "missing", or "cannot be opened: " and the system's
    // reason; nothing when it opens. Without it nothing is said.
    std::function<std::optional<std::string>(const std::string& device)> deviceProblem;
    bool windows = false;
};

enum class PortSource { CommandLine, Environment, UsbAdapter, BuiltIn };

struct PortChoice {
    std::string device;
    PortSource source = PortSource::BuiltIn;
};

// The USB serial adapters among `listed`, in COM port order (see above).
std::vector<std::string> UsbAdapterDevices(const std::vector<SerialPortListing>& listed);

// COM `portNumber`'s device and where it came from; `listed` is what the system lists now.
PortChoice ChooseSerialDevice(int portNumber, const PortNamingSystem& system,
                              const std::vector<SerialPortListing>& listed);

// What system.listPorts lists; nothing without it.
std::vector<SerialPortListing> ListedPorts(const PortNamingSystem& system);

// ChooseSerialDevice's device, with what the system lists now.
std::string SerialDeviceName(int portNumber, const PortNamingSystem& system);

// The text of korvadyne --list-ports: one line for each of COM1 to COM6 with the device it
// opens now, where that choice came from when not from the adapters or built-in ports, what the
// system knows of the device (maker, product, serial number), and, in brackets, why a device
// that is missing or cannot be opened cannot be used.
std::string SerialPortListText(const PortNamingSystem& system);

} // namespace kv
