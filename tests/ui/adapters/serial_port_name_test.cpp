#include "ui/adapters/serial_port_name.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace kv {
namespace {

struct NamingCase {
    const char* name;
    int port;
    std::map<std::string, std::string> environment;
    std::set<std::string> devices;
    bool windows;
    std::string expected;
};

const NamingCase kNamingCases[] = {
    {"the variable names the device",
     1,
     {{"KORVADYNE_COM1", "/dev/pts/7"}},
     {"/dev/ttyUSB0"},
     false,
     "/dev/pts/7"},
    {"a variable for another port does not count",
     2,
     {{"KORVADYNE_COM1", "/dev/pts/7"}},
     {},
     false,
     "/dev/ttyS1"},
    {"an empty variable does not count",
     1,
     {{"KORVADYNE_COM1", ""}},
     {"/dev/ttyUSB0"},
     false,
     "/dev/ttyUSB0"},
    {"a USB adapter when there is one",
     3,
     {},
     {"/dev/ttyUSB2", "/dev/ttyS2"},
     false,
     "/dev/ttyUSB2"},
    {"else the serial port", 6, {}, {"/dev/ttyUSB0"}, false, "/dev/ttyS5"},
    {"Windows ports by number", 4, {{"KORVADYNE_COM4", "/dev/pts/7"}}, {}, true, "COM4"},
};

TEST(SerialDeviceName, FollowsTheNamingOrder) {
    for (const NamingCase& c : kNamingCases) {
        PortNamingSystem system;
        system.environment = [&c](const std::string& variable) -> std::optional<std::string> {
            const auto found = c.environment.find(variable);
            if (found == c.environment.end()) {
                return std::nullopt;
            }
            return found->second;
        };
        system.exists = [&c](const std::string& path) { return c.devices.count(path) > 0; };
        system.windows = c.windows;
        EXPECT_EQ(SerialDeviceName(c.port, system), c.expected) << c.name;
    }
}

} // namespace
} // namespace kv
