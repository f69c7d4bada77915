// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/pty_device.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace kv::sim {

namespace {

// Reads errno when it throws, so callers must leave errno as the failing call set it. The
// DeviceLink constructor sets or restores errno before calling.
[[noreturn]] void Fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void MakeRaw(int fd) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) {
        Fail("tcgetattr");
    }
    // cfmakeraw turns off echo, line editing and character translation on the device end, so the
    // ECU's bytes reach the console as written.
    cfmakeraw(&settings);
    cfsetispeed(&settings, B19200);
    cfsetospeed(&settings, B19200);
    if (tcsetattr(fd, TCSANOW, &settings) != 0) {
        Fail("tcsetattr");
    }
}

} // namespace

PtyDevice::PtyDevice() {
    // Non-blocking, so reads and writes on Fd() return at once with EAGAIN, and the runners' poll
    // calls decide when to wait.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0) {
        Fail("posix_openpt");
    }
    try {
        if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
            Fail("grantpt/unlockpt");
        }
        const char* name = ptsname(master_);
        if (name == nullptr) {
            Fail("ptsname");
        }
        path_ = name;
        device_ = open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (device_ < 0) {
            Fail("open " + path_);
        }
        MakeRaw(device_);
    } catch (...) {
        if (device_ >= 0) {
            close(device_);
        }
        close(master_);
        throw;
    }
}

PtyDevice::~PtyDevice() {
    close(device_);
    close(master_);
}

void PtyDevice::DiscardUnread() {
    // TCIFLUSH on the device end drops input queued there, which is what the ECU wrote and the
    // console has not read.
    tcflush(device_, TCIFLUSH);
}

DeviceLink::DeviceLink(const std::string& linkPath, const std::string& target)
    : path_(linkPath), target_(target) {
    struct stat existing {};
    // lstat looks at the path itself and does not follow a symlink, so an old link whose target is
    // gone still counts as a symlink and is replaced.
    if (lstat(path_.c_str(), &existing) == 0 && !S_ISLNK(existing.st_mode)) {
        errno = EEXIST;
        Fail(path_ + " exists and is not a symlink");
    }
    // Made under a temporary name and renamed over the old link, so the path never dangles.
    const std::string temporary = path_ + ".tmp" + std::to_string(getpid());
    // Removes a temporary left by an earlier run with the same process id, since symlink fails on
    // a name that exists.
    unlink(temporary.c_str());
    if (symlink(target_.c_str(), temporary.c_str()) != 0) {
        Fail("symlink " + temporary);
    }
    if (rename(temporary.c_str(), path_.c_str()) != 0) {
        // unlink may change errno, so the rename's error is saved and put back for Fail to report.
        const int error = errno;
        unlink(temporary.c_str());
        errno = error;
        Fail("rename to " + path_);
    }
}

DeviceLink::~DeviceLink() {
    // Only our own link goes; another simulator may have taken the path over meanwhile.
    char buffer[4096];
    const ssize_t length = readlink(path_.c_str(), buffer, sizeof buffer - 1);
    // readlink does not end the buffer with a null character, so the string is built from the
    // returned length.
    if (length >= 0 && std::string(buffer, static_cast<std::size_t>(length)) == target_) {
        unlink(path_.c_str());
    }
}

} // namespace kv::sim
