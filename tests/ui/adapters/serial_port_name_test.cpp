// SPDX-License-Identifier: GPL-3.0-or-later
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

// `SystemOf` feeds each field into one part of `PortNamingSystem`. `commandLine` maps a port
// number to its --port device, and `environment` maps variable names to their values.
struct NamingCase {
    const char* name;
    int port;
    std::map<int, std::string> commandLine;
    std::map<std::string, std::string> environment;
    std::vector<std::string> listed; // what the system lists, in its own order
    std::string expected;
    bool windows = false;
};

// The cases pin this order. First comes --port for that same port, then a non-empty
// KORVADYNE_COM<n>, then ttyUSB adapters sorted by number, then ttyACM ones, then ttyS<n−1>. With
// ACM0, USB1, USB0 and S0 listed, the order is USB0, USB1, ACM0, so COM3 is ACM0. On Windows the
// answer is COM<n> whatever else is set.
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

// The maps and the list are captured by value, so the returned system does not depend on the case
// outliving it. Each listing carries only a device path, with three empty strings.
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

// The case's name is printed with any mismatch.
TEST(SerialDeviceName, FollowsTheNamingOrder) {
    for (const NamingCase& c : kNamingCases) {
        EXPECT_EQ(SerialDeviceName(c.port, SystemOf(c)), c.expected) << c.name;
    }
}

// COM1 is ttyUSB0 and COM2 is ttyACM0. ACM7 is listed too, so it is COM3. COM4's --port also names
// ACM7 and shows its source. COM5 comes from its variable, and COM6 falls back to ttyS5. Known
// fields join with ", ", and a serial number gets its own label. The listed ttyS2 is unused
// because COM6 maps to ttyS5. The device column pads to the widest path.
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

// A device with a problem gets its text in brackets after it, and a usable one gets nothing. COM1
// has no serial number, so no serial part appears. COM2 to COM6 fall back to ttyS1 to ttyS5.
TEST(SerialPortListText, MarksADeviceThatIsMissingOrCannotBeOpened) {
    PortNamingSystem system;
    system.listPorts = [] {
        return std::vector<SerialPortListing>{{"/dev/ttyUSB0", "FTDI", "FT232R USB UART", ""}};
    };
    system.deviceProblem = [](const std::string& device) -> std::optional<std::string> {
        if (device == "/dev/ttyS1") {
            return "cannot be opened: Input/output error";
        }
        if (device == "/dev/ttyUSB0" || device == "/dev/ttyS2") {
            return std::nullopt;
        }
        return "missing";
    };
    EXPECT_EQ(SerialPortListText(system), "COM1  /dev/ttyUSB0  FTDI, FT232R USB UART\n"
                                          "COM2  /dev/ttyS1    [cannot be opened: Input/output "
                                          "error]\n"
                                          "COM3  /dev/ttyS2\n"
                                          "COM4  /dev/ttyS3    [missing]\n"
                                          "COM5  /dev/ttyS4    [missing]\n"
                                          "COM6  /dev/ttyS5    [missing]\n");
}

// A path that does not exist is "missing". An ordinary empty file opens, so no check for a
// terminal is made. After `chmod` 0 the system's refusal text follows "cannot be opened: ".
TEST(SerialDeviceProblem, OpensTheDeviceToTell) {
    testing::TempFolder folder;
    EXPECT_EQ(SerialDeviceProblem((folder / "ttyNONE").string()), "missing");
    EXPECT_EQ(SerialDeviceProblem("/dev/null"), std::nullopt);
    const std::string device = (folder / "ttyFAKE0").string();
    std::ofstream(device) << "";
    EXPECT_EQ(SerialDeviceProblem(device), std::nullopt);
    // A check from root would pass whatever the mode, so this part is skipped for root.
    if (::geteuid() != 0) { // root may open anything
        ASSERT_EQ(::chmod(device.c_str(), 0), 0);
        EXPECT_EQ(SerialDeviceProblem(device), "cannot be opened: Permission denied");
    }
}

// Advice to join a group is given only when that group is not root and has both read and write.
// 0660 and 0670 qualify. 0640 is read only, 0620 is write only and 0600 gives the group nothing,
// so those get the administrator text. A numeric group "0" counts as root. With no refusal there
// is neither the line break nor any advice. A default `DeviceAccess` drops the owner, group and
// mode parenthesis.
TEST(PortFailureDetail, AdvisesAGroupOnlyWhereJoiningItGivesAccess) {
    const std::string tried = "Tried /dev/ttyS0: Permission denied\n";
    const std::string join = "The user must be in the group \"dialout\", which owns /dev/ttyS0: "
                             "sudo usermod -a -G dialout $USER, then log in again.";
    const std::string administrator =
        ". An administrator must give access to it, e.g. a udev rule that puts it in the group "
        "dialout: KERNEL==\"ttyS0\", GROUP=\"dialout\", MODE=\"0660\"; then join dialout: sudo "
        "usermod -a -G dialout $USER, and log in again.";
    struct Case {
        std::optional<DeviceAccess> refused;
        std::string detail;
    };
    const Case cases[] = {
        // Not a permission refusal: the device and the reason only.
        {std::nullopt, "Tried /dev/ttyS0: Permission denied"},
        {DeviceAccess{"root", "dialout", 0660}, tried + join},
        {DeviceAccess{"root", "dialout", 0670}, tried + join},
        {DeviceAccess{"uucp", "uucp", 0660},
         tried +
             "The user must be in the group \"uucp\", which owns /dev/ttyS0: sudo usermod -a -G "
             "uucp $USER, then log in again."},
        // Joining root would give far more than the port; no group may use a 0600 device.
        {DeviceAccess{"root", "root", 0600},
         tried + "/dev/ttyS0 is open to its owner only (owner root, group root, mode 0600)" +
             administrator},
        {DeviceAccess{"root", "root", 0660},
         tried + "/dev/ttyS0 is open to its owner only (owner root, group root, mode 0660)" +
             administrator},
        {DeviceAccess{"root", "dialout", 0600},
         tried + "/dev/ttyS0 is open to its owner only (owner root, group dialout, mode 0600)" +
             administrator},
        {DeviceAccess{"root", "dialout", 0640},
         tried + "/dev/ttyS0 is open to its owner only (owner root, group dialout, mode 0640)" +
             administrator},
        {DeviceAccess{"root", "dialout", 0620},
         tried + "/dev/ttyS0 is open to its owner only (owner root, group dialout, mode 0620)" +
             administrator},
        // A group without a name, number 0, is root's.
        {DeviceAccess{"0", "0", 0660},
         tried + "/dev/ttyS0 is open to its owner only (owner 0, group 0, mode 0660)" +
             administrator},
        // Not looked at (no search permission on its folder).
        {DeviceAccess{}, tried + "/dev/ttyS0 is open to its owner only" + administrator},
    };
    // The device and reason are the same in every case, so only the access shapes the advice.
    for (const Case& c : cases) {
        EXPECT_EQ(PortFailureDetail("/dev/ttyS0", "Permission denied", c.refused), c.detail);
    }
}

TEST(PortFailureDetail, LooksAtTheDeviceItself) {
    // The mode is compared as 0666 with no file-type bits, although /dev/null is a device node.
    const std::optional<DeviceAccess> null = DeviceAccessOf("/dev/null");
    ASSERT_TRUE(null.has_value());
    EXPECT_EQ(null->owner, "root");
    EXPECT_EQ(null->group, "root");
    EXPECT_EQ(null->mode, 0666u);
    testing::TempFolder folder;
    EXPECT_EQ(DeviceAccessOf((folder / "missing").string()), std::nullopt);

    const std::string device = (folder / "ttyFAKE0").string();
    std::ofstream(device) << "";
    // Readable and writable: no advice, only the device and the reason.
    EXPECT_EQ(DescribePortFailure(device, "Device busy"), "Tried " + device + ": Device busy");
    // Mode 0 leaves no one but root able to open the file. Mode 0060 lets only the group read and
    // write, which is enough to turn the advice into joining a group.
    if (::geteuid() != 0) { // root may open anything
        ASSERT_EQ(::chmod(device.c_str(), 0), 0);
        EXPECT_NE(DescribePortFailure(device, "Permission denied").find("open to its owner only"),
                  std::string::npos);
        ASSERT_EQ(::chmod(device.c_str(), 0060), 0);
        const std::string detail = DescribePortFailure(device, "Permission denied");
        EXPECT_EQ(detail.find("open to its owner only"), std::string::npos) << detail;
        EXPECT_NE(detail.find("sudo usermod -a -G "), std::string::npos) << detail;
    }
}

} // namespace
} // namespace kv
