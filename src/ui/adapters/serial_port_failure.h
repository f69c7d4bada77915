#pragma once
// Why a serial port did not open, in words a user can act on: the device tried, the system's
// reason, and for a refused permission the group the user must join. On Debian the serial
// devices belong to the group "dialout", and a new user is not in it.

#include <optional>
#include <string>

namespace kv {

// The detail text under " COM Port #n not Avaiable ". `groupToJoin` is set for a permission
// refusal: the group that owns the device, or an empty text when it cannot be told.
std::string PortFailureDetail(const std::string& device, const std::string& reason,
                              const std::optional<std::string>& groupToJoin);

// PortFailureDetail for `device` that did not open for `reason`, with the group to join when
// the user may not read and write the device.
std::string DescribePortFailure(const std::string& device, const std::string& reason);

// The name of the group that owns the file at `path` (its number when the group has no name);
// nothing when the file cannot be looked at.
std::optional<std::string> OwningGroupName(const std::string& path);

} // namespace kv
