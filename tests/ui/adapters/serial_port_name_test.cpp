// Which device each COM port opens, what --list-ports prints, and what the user is told when a
// port does not open.

#include "temp_folder.h"
#include "ui/adapters/serial_port_failure.h"
#include "ui/adapters/serial_port_name.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kv {
namespace {

struct NamingCase {
    const char* name;
    int port;
    std::map<int, std::string> commandLine;
    std::map<std::string, std::string> environment;
    std::vector<std::string> listed; // what the system lists, in its own order
    std::string expected;
    bool windows = false;
};

const NamingCase kNamingCases[] = {
    {"--port names the device", 2, {{2, "/dev/ttyACM3"}}, {}, {"/dev/ttyUSB0"}, "/dev/ttyACM3"},
    {"--port wins over the variable",
     1,
     {{1, "/dev/ttyACM0"}},
     {{"KORVADYNE_COM1", "/dev/pts/7"}},
     {},
     "/dev/ttyACM0"},
    {"--port for another port does not count", 1, {{2, "/dev/ttyACM0"}}, {}, {}, "/dev/ttyS0"},
    {"the variable names the device",
     1,
     {},
     {{"KORVADYNE_COM1", "/dev/pts/7"}},
     {"/dev/ttyUSB0"},
     "/dev/pts/7"},
    {"a variable for another port does not count",
     2,
     {},
     {{"KORVADYNE_COM1", "/dev/pts/7"}},
     {},
     "/dev/ttyS1"},
    {"an empty variable does not count",
     1,
     {},
     {{"KORVADYNE_COM1", ""}},
     {"/dev/ttyUSB0"},
     "/dev/ttyUSB0"},
    {"a CDC-ACM adapter alone is COM1", 1, {}, {}, {"/dev/ttyS0", "/dev/ttyACM0"}, "/dev/ttyACM0"},
    {"COM1 stays ttyUSB0 beside an ACM adapter",
     1,
     {},
     {},
     {"/dev/ttyACM0", "/dev/ttyUSB0"},
     "/dev/ttyUSB0"},
    {"the ACM adapters follow the USB ones",
     3,
     {},
     {},
     {"/dev/ttyACM0", "/dev/ttyUSB1", "/dev/ttyUSB0", "/dev/ttyS0"},
     "/dev/ttyACM0"},
    {"adapters count by number, not by letters",
     3,
     {},
     {},
     {"/dev/ttyUSB10", "/dev/ttyUSB2", "/dev/ttyUSB9"},
     "/dev/ttyUSB10"},
    {"a missing ttyUSB0 moves the next adapter up", 1, {}, {}, {"/dev/ttyUSB1"}, "/dev/ttyUSB1"},
    {"past the adapters the built-in port of the same number",
     3,
     {},
     {},
     {"/dev/ttyUSB0", "/dev/ttyACM0"},
     "/dev/ttyS2"},
    {"other devices are no adapters",
     1,
     {},
     {},
     {"/dev/ttyAMA0", "/dev/rfcomm0", "/dev/ttyUSBx", "/dev/ttyUSB", "/dev/ttyS4"},
     "/dev/ttyS0"},
    {"the same adapter listed twice counts once",
     2,
     {},
     {},
     {"/dev/ttyUSB0", "/dev/ttyUSB0"},
     "/dev/ttyS1"},
    {"Windows ports by number",
     4,
     {{4, "/dev/ttyACM0"}},
     {{"KORVADYNE_COM4", "/dev/pts/7"}},
     {"/dev/ttyUSB0"},
     "COM4",
     true},
};

PortNamingSystem SystemOf(const NamingCase& c) {
    PortNamingSystem system;
    system.commandLine = c.commandLine;
    system.environment =
        [env = c.environment](const std::string& variable) -> std::optional<std::string> {
        const auto found = env.find(variable);
        if (found == env.end()) {
            return std::nullopt;
        }
        return found->second;
    };
    system.listPorts = [listed = c.listed] {
        std::vector<SerialPortListing> ports;
        for (const std::string& device : listed) {
            ports.push_back({device, "", "", ""});
        }
        return ports;
    };
    system.windows = c.windows;
    return system;
}

TEST(SerialDeviceName, FollowsTheNamingOrder) {
    for (const NamingCase& c : kNamingCases) {
        EXPECT_EQ(SerialDeviceName(c.port, SystemOf(c)), c.expected) << c.name;
    }
}

TEST(SerialPortListText, ShowsEveryPortWithItsDeviceAndWhatTheSystemKnows) {
    PortNamingSystem system;
    system.commandLine = {{4, "/dev/ttyACM7"}};
    system.environment = [](const std::string& variable) -> std::optional<std::string> {
        if (variable == "KORVADYNE_COM5") {
            return "/dev/pts/3";
        }
        return std::nullopt;
    };
    system.listPorts = [] {
        return std::vector<SerialPortListing>{
            {"/dev/ttyACM0", "Arduino (www.arduino.cc)", "Uno", "8543931"},
            {"/dev/ttyS2", "", "", ""},
            {"/dev/ttyUSB0", "FTDI", "FT232R USB UART", "A50285BI"},
            {"/dev/ttyACM7", "", "CDC adapter", ""},
        };
    };
    EXPECT_EQ(SerialPortListText(system),
              "COM1  /dev/ttyUSB0  FTDI, FT232R USB UART, serial number A50285BI\n"
              "COM2  /dev/ttyACM0  Arduino (www.arduino.cc), Uno, serial number 8543931\n"
              "COM3  /dev/ttyACM7  CDC adapter\n"
              "COM4  /dev/ttyACM7  (--port 4=...) CDC adapter\n"
              "COM5  /dev/pts/3    (KORVADYNE_COM5)\n"
              "COM6  /dev/ttyS5\n");
}

TEST(PortFailureDetail, NamesTheDeviceTheReasonAndTheGroupToJoin) {
    struct Case {
        std::optional<std::string> group;
        std::string detail;
    };
    const Case cases[] = {
        {std::nullopt, "Tried /dev/ttyACM0: No such file or directory"},
        {"dialout", "Tried /dev/ttyACM0: No such file or directory\n"
                    "The user must be in the group \"dialout\", which owns /dev/ttyACM0: sudo "
                    "usermod -a -G dialout $USER, then log in again."},
        {"", "Tried /dev/ttyACM0: No such file or directory\n"
             "The user must be in the group that owns /dev/ttyACM0 (dialout on Debian), then "
             "log in again."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PortFailureDetail("/dev/ttyACM0", "No such file or directory", c.group),
                  c.detail);
    }
}

TEST(PortFailureDetail, FindsTheGroupThatOwnsTheDevice) {
    EXPECT_EQ(OwningGroupName("/dev/null"), "root");
    testing::TempFolder folder;
    EXPECT_EQ(OwningGroupName((folder / "missing").string()), std::nullopt);

    const std::string device = (folder / "ttyFAKE0").string();
    std::ofstream(device) << "";
    // Readable and writable: no group to join, only the device and the reason.
    EXPECT_EQ(DescribePortFailure(device, "Device busy"), "Tried " + device + ": Device busy");
    if (::geteuid() != 0) { // root may open anything
        ASSERT_EQ(::chmod(device.c_str(), 0), 0);
        EXPECT_NE(DescribePortFailure(device, "Permission denied").find("must be in the group"),
                  std::string::npos);
    }
}

} // namespace
} // namespace kv
