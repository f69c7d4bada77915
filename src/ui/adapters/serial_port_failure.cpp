#include "ui/adapters/serial_port_failure.h"

#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kv {

std::string PortFailureDetail(const std::string& device, const std::string& reason,
                              const std::optional<std::string>& groupToJoin) {
    std::string detail = "Tried " + device + ": " + (reason.empty() ? "it did not open" : reason);
    if (!groupToJoin) {
        return detail;
    }
    if (groupToJoin->empty()) {
        return detail + "\nThe user must be in the group that owns " + device +
               " (dialout on Debian), then log in again.";
    }
    return detail + "\nThe user must be in the group \"" + *groupToJoin + "\", which owns " +
           device + ": sudo usermod -a -G " + *groupToJoin + " $USER, then log in again.";
}

std::string DescribePortFailure(const std::string& device, const std::string& reason) {
    std::optional<std::string> groupToJoin;
    if (::access(device.c_str(), R_OK | W_OK) != 0 && errno == EACCES) {
        groupToJoin = OwningGroupName(device).value_or("");
    }
    return PortFailureDetail(device, reason, groupToJoin);
}

std::optional<std::string> OwningGroupName(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    const long suggested = ::sysconf(_SC_GETGR_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    group entry{};
    group* found = nullptr;
    while (::getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (found == nullptr || found->gr_name == nullptr) {
        return std::to_string(info.st_gid);
    }
    return std::string(found->gr_name);
}

} // namespace kv
