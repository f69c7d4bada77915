// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/serial_port_name.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <tuple>

namespace kv {

namespace {

// The kinds of USB serial adapter, in the order their ports are counted.
constexpr std::array<std::string_view, 2> kAdapterPrefixes = {"ttyUSB", "ttyACM"};

struct AdapterPlace {
    // `kind` is the index into kAdapterPrefixes, so sorting by kind puts every ttyUSB before every
    // ttyACM.
    std::size_t kind = 0;
    unsigned number = 0;
    std::string device;
};

// "/dev/ttyACM3" -> kind 1, number 3; nothing for any other device.
std::optional<AdapterPlace> PlaceOfAdapter(const std::string& device) {
    // The name after the last '/', or the whole string when there is none.
    const std::size_t slash = device.find_last_of('/');
    const std::string_view name =
        std::string_view(device).substr(slash == std::string::npos ? 0 : slash + 1);
    for (std::size_t kind = 0; kind < kAdapterPrefixes.size(); ++kind) {
        if (!name.starts_with(kAdapterPrefixes[kind])) {
            continue;
        }
        const std::string_view digits = name.substr(kAdapterPrefixes[kind].size());
        unsigned number = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The digits must be present and fully consumed, and from_chars fails on overflow:
        // "ttyUSB" and "ttyUSB0x" are no adapters.
        if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size()) {
            return AdapterPlace{kind, number, device};
        }
    }
    return std::nullopt;
}

// The pointer points into `listed` and stays valid only while that vector lives unchanged.
const SerialPortListing* FindListing(const std::vector<SerialPortListing>& listed,
                                     const std::string& device) {
    const auto found = std::find_if(listed.begin(), listed.end(),
                                    [&](const auto& listing) { return listing.device == device; });
    return found == listed.end() ? nullptr : &*found;
}

// Joins the known parts with ", " and skips empty ones: manufacturer "M", no product and serial
// "7" give "M, serial number 7"; no listing gives empty.
std::string Description(const SerialPortListing* listing) {
    if (listing == nullptr) {
        return {};
    }
    std::string text;
    const auto add = [&text](const std::string& part) {
        if (!part.empty()) {
            text += text.empty() ? "" : ", ";
            text += part;
        }
    };
    add(listing->manufacturer);
    add(listing->product);
    add(listing->serialNumber.empty() ? "" : "serial number " + listing->serialNumber);
    return text;
}

// Only explicitly given devices get a note; adapters and built-in ports are the default choice and
// get none.
std::string SourceNote(int portNumber, PortSource source) {
    switch (source) {
    case PortSource::CommandLine:
        return "(--port " + std::to_string(portNumber) + "=...)";
    case PortSource::Environment:
        return "(KORVADYNE_COM" + std::to_string(portNumber) + ")";
    case PortSource::UsbAdapter:
    case PortSource::BuiltIn:
        break;
    }
    return {};
}

} // namespace

std::vector<std::string> UsbAdapterDevices(const std::vector<SerialPortListing>& listed) {
    std::vector<AdapterPlace> adapters;
    for (const SerialPortListing& listing : listed) {
        if (auto place = PlaceOfAdapter(listing.device)) {
            adapters.push_back(std::move(*place));
        }
    }
    // Ports sort by kind and then by number, not as text, so ttyUSB10 comes after ttyUSB2.
    // Example: ttyACM0, ttyUSB1, ttyUSB0 give ttyUSB0, ttyUSB1, ttyACM0.
    std::sort(adapters.begin(), adapters.end(), [](const auto& a, const auto& b) {
        return std::tie(a.kind, a.number, a.device) < std::tie(b.kind, b.number, b.device);
    });
    // A device listed twice has the same kind and number, so after sorting its copies are adjacent
    // and unique keeps one.
    adapters.erase(std::unique(adapters.begin(), adapters.end(),
                               [](const auto& a, const auto& b) { return a.device == b.device; }),
                   adapters.end());
    std::vector<std::string> devices;
    for (AdapterPlace& adapter : adapters) {
        devices.push_back(std::move(adapter.device));
    }
    return devices;
}

PortChoice ChooseSerialDevice(int portNumber, const PortNamingSystem& system,
                              const std::vector<SerialPortListing>& listed) {
    const std::string n = std::to_string(portNumber);
    // On Windows the command line, environment and listing are all ignored.
    if (system.windows) {
        return {"COM" + n, PortSource::BuiltIn};
    }
    // An empty device given on the command line falls through to the environment.
    if (const auto given = system.commandLine.find(portNumber);
        given != system.commandLine.end() && !given->second.empty()) {
        return {given->second, PortSource::CommandLine};
    }
    if (system.environment) {
        if (auto named = system.environment("KORVADYNE_COM" + n); named && !named->empty()) {
            return {*named, PortSource::Environment};
        }
    }
    const std::vector<std::string> adapters = UsbAdapterDevices(listed);
    // Port numbers start at 1, so COM n takes adapter n-1. Past the adapters the built-in index is
    // still n-1: with two adapters COM3 is /dev/ttyS2.
    if (portNumber >= 1 && static_cast<std::size_t>(portNumber) <= adapters.size()) {
        return {adapters[static_cast<std::size_t>(portNumber - 1)], PortSource::UsbAdapter};
    }
    return {"/dev/ttyS" + std::to_string(portNumber - 1), PortSource::BuiltIn};
}

std::vector<SerialPortListing> ListedPorts(const PortNamingSystem& system) {
    // Without a lister, only the command line, the environment and the built-in ports are left.
    return system.listPorts ? system.listPorts() : std::vector<SerialPortListing>{};
}

std::string SerialDeviceName(int portNumber, const PortNamingSystem& system) {
    // The system is listed again on each call, so the choice follows adapters plugged in or pulled
    // out since.
    return ChooseSerialDevice(portNumber, system, ListedPorts(system)).device;
}

std::string SerialPortListText(const PortNamingSystem& system) {
    const std::vector<SerialPortListing> listed = ListedPorts(system);
    // All six choices come first, because the widest device name sets the column where every
    // line's notes begin.
    std::array<PortChoice, kComPortCount> choices;
    std::size_t widest = 0;
    for (int n = 1; n <= kComPortCount; ++n) {
        choices[static_cast<std::size_t>(n - 1)] = ChooseSerialDevice(n, system, listed);
        widest = std::max(widest, choices[static_cast<std::size_t>(n - 1)].device.size());
    }
    std::string text;
    for (int n = 1; n <= kComPortCount; ++n) {
        const PortChoice& choice = choices[static_cast<std::size_t>(n - 1)];
        std::string line = "COM" + std::to_string(n) + "  " + choice.device;
        std::string notes = SourceNote(n, choice.source);
        const std::string description = Description(FindListing(listed, choice.device));
        if (!description.empty()) {
            notes += notes.empty() ? "" : " ";
            notes += description;
        }
        // Without deviceProblem no bracketed problem is shown.
        if (system.deviceProblem) {
            if (const std::optional<std::string> problem = system.deviceProblem(choice.device)) {
                notes += notes.empty() ? "" : " ";
                notes += "[" + *problem + "]";
            }
        }
        if (!notes.empty()) {
            // Notes start two columns after the widest name: widest "/dev/ttyUSB0" (12) and
            // "/dev/ttyS5" (10) give 4 spaces. A line without notes gets no trailing spaces.
            line += std::string(widest - choice.device.size() + 2, ' ') + notes;
        }
        text += line + "\n";
    }
    return text;
}

} // namespace kv
