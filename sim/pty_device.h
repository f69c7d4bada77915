// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ECU's end of a pseudo-terminal. The console opens the other end (/dev/pts/N) as if it
// were a serial port. The simulator holds the device end open itself, in raw mode, so the
// console can close and reopen it without the line hanging up, and the ECU's bytes are never
// echoed or translated.

#include <string>

namespace kv::sim {

class PtyDevice {
  public:
    // Throws std::system_error when no pseudo-terminal can be had.
    PtyDevice();
    ~PtyDevice();
    PtyDevice(const PtyDevice&) = delete;
    PtyDevice& operator=(const PtyDevice&) = delete;

    // The device path the console opens.
    const std::string& Path() const { return path_; }
    // Non-blocking descriptor: read what the console sent, write what the ECU sends.
    int Fd() const { return master_; }
    // Throws away what was sent but not yet read by the console.
    void DiscardUnread();

  private:
    int master_ = -1;
    int device_ = -1; // our own open of the device end, keeps the line up
    std::string path_;
};

// A symlink to the device at a stable path, removed again when it goes. An existing symlink
// there is replaced; any other existing file is left alone and is an error.
class DeviceLink {
  public:
    DeviceLink(const std::string& linkPath, const std::string& target);
    ~DeviceLink();
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

  private:
    std::string path_;
    std::string target_;
};

} // namespace kv::sim
