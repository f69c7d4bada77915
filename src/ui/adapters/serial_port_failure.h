// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a serial port did not open, in words a user can act on: the device tried, the system's
// reason, and for a refused permission what puts it right. On Debian the serial devices belong
// to the group "dialout", and a new user is not in it: joining that group is the advice. A
// device that no group but root may use (root:root, mode 0600) is not put right by joining a
// group, and joining "root" would hand the user far more than the port: an administrator must
// give access to the device instead.

#include <optional>
#include <string>

namespace kv {

// Who may use a device: its owner and group by name (by number when they have no name), and
// its permission bits. Empty names: the device could not be looked at.
struct DeviceAccess {
    bool operator==(const DeviceAccess&) const = default;
    std::string owner;
    std::string group;
    unsigned mode = 0; // permission bits, e.g. 0660
};

// The group a user may join to use a device of `access`: its group when that is not "root"
// and may read and write the device; nothing otherwise.
std::optional<std::string> GroupToJoin(const DeviceAccess& access);

// The detail text under " COM Port #n not Avaiable ". `refused` is set for a permission
// refusal: who may use the device.
std::string PortFailureDetail(const std::string& device, const std::string& reason,
                              const std::optional<DeviceAccess>& refused);

// PortFailureDetail for `device` that did not open for `reason`, with the advice when the user
// may not read and write the device.
std::string DescribePortFailure(const std::string& device, const std::string& reason);

// Why the serial device at `path` cannot be used now: "missing" when there is no such file,
// else "cannot be opened: " and the system's reason (a permission refused, a built-in port
// without its chip); nothing when it opens for reading and writing. Opening it is the only
// sure test, so it is opened and closed again.
std::optional<std::string> SerialDeviceProblem(const std::string& path);

// Who may use the file at `path`; nothing when it cannot be looked at.
std::optional<DeviceAccess> DeviceAccessOf(const std::string& path);

} // namespace kv
