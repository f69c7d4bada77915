// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/serial_port_failure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace kv {

namespace {

// Masks to the permission, setuid, setgid and sticky bits, printed as four octal digits: 020660
// becomes "0660".
std::string OctalMode(unsigned mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode & 07777u);
    return text;
}

// The last path component, for the udev KERNEL match: "/dev/ttyS0" gives "ttyS0".
std::string FileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name from getpwuid_r or getgrgid_r, growing the buffer as the system asks.
template <typename Entry, typename Lookup>
std::string NameOf(unsigned id, Lookup lookup, int sizeHint) {
    // sysconf returns -1 when the system sets no size, so 16384 bytes is used then.
    const long suggested = ::sysconf(sizeHint);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    Entry entry{};
    Entry* found = nullptr;
    // The buffer doubles on ERANGE up to 1 MiB; any other failure, or no entry, leaves `found`
    // null and the numeric id is returned.
    while (lookup(id, &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (found == nullptr) {
        return std::to_string(id);
    }
    // if constexpr picks the name field of the entry type at compile time, so each branch only
    // compiles for its own type.
    if constexpr (std::is_same_v<Entry, passwd>) {
        return found->pw_name != nullptr ? found->pw_name : std::to_string(id);
    } else {
        return found->gr_name != nullptr ? found->gr_name : std::to_string(id);
    }
}

} // namespace

std::optional<std::string> GroupToJoin(const DeviceAccess& access) {
    // Group read and write, both needed: mode 0660 names a group to join, 0640 does not.
    constexpr unsigned kGroupReadWrite = 0060;
    // "0" also stands for root, because NameOf gives the number when the group has no name.
    if (access.group.empty() || access.group == "root" || access.group == "0" ||
        (access.mode & kGroupReadWrite) != kGroupReadWrite) {
        return std::nullopt;
    }
    return access.group;
}

std::string PortFailureDetail(const std::string& device, const std::string& reason,
                              const std::optional<DeviceAccess>& refused) {
    std::string detail = "Tried " + device + ": " + (reason.empty() ? "it did not open" : reason);
    if (!refused) {
        return detail;
    }
    if (const std::optional<std::string> group = GroupToJoin(*refused)) {
        return detail + "\nThe user must be in the group \"" + *group + "\", which owns " + device +
               ": sudo usermod -a -G " + *group + " $USER, then log in again.";
    }
    // An empty owner means the device could not be looked at, so the parenthesis is left out
    // entirely.
    const std::string who = refused->owner.empty()
                                ? std::string()
                                : " (owner " + refused->owner + ", group " + refused->group +
                                      ", mode " + OctalMode(refused->mode) + ")";
    // The suggested udev rule matches the device's file name, e.g. KERNEL=="ttyUSB0" for
    // /dev/ttyUSB0.
    return detail + "\n" + device + " is open to its owner only" + who +
           ". An administrator must give access to it, e.g. a udev rule that puts it in the "
           "group dialout: KERNEL==\"" +
           FileName(device) +
           "\", GROUP=\"dialout\", MODE=\"0660\"; then join dialout: sudo "
           "usermod -a -G dialout $USER, and log in again.";
}

std::string DescribePortFailure(const std::string& device, const std::string& reason) {
    std::optional<DeviceAccess> refused;
    // Only a permission refusal (EACCES) brings advice; a missing device or any other error gets
    // just the reason. access checks the real user and group ids.
    if (::access(device.c_str(), R_OK | W_OK) != 0 && errno == EACCES) {
        // When stat fails an empty DeviceAccess still marks the refusal, so the owner-only advice
        // appears without the owner, group and mode.
        refused = DeviceAccessOf(device).value_or(DeviceAccess{});
    }
    return PortFailureDetail(device, reason, refused);
}

std::optional<std::string> SerialDeviceProblem(const std::string& path) {
    struct stat info {};
    // stat first tells a missing file apart from one that exists but cannot be opened.
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT ? std::string("missing")
                               : "cannot be opened: " + std::string(std::strerror(errno));
    }
    // Not a controlling terminal, and no wait for a modem's carrier.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return "cannot be opened: " + std::string(std::strerror(errno));
    }
    ::close(descriptor);
    return std::nullopt;
}

std::optional<DeviceAccess> DeviceAccessOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    // Masking with 07777 drops the file-type bits of st_mode and keeps only the permission bits.
    return DeviceAccess{NameOf<passwd>(info.st_uid, ::getpwuid_r, _SC_GETPW_R_SIZE_MAX),
                        NameOf<group>(info.st_gid, ::getgrgid_r, _SC_GETGR_R_SIZE_MAX),
                        static_cast<unsigned>(info.st_mode & 07777)};
}

} // namespace kv
