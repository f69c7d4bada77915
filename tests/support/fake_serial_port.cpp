// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_serial_port.h"

namespace kv {

bool FakeSerialPort::open(int number) {
    // Any open port is closed first, so the history shows "close" before the next open. number_ is
    // set even when the open fails, so portNumber() reports the port last tried.
    close();
    number_ = number;
    if (available_.count(number) == 0) {
        history_.push_back("open " + std::to_string(number) + " failed");
        failure_ = "Tried /dev/fake" + std::to_string(number) + ": no such device";
        return false;
    }
    failure_.clear();
    history_.push_back("open " + std::to_string(number));
    open_ = true;
    lost_ = false;
    return true;
}

void FakeSerialPort::close() {
    if (open_) {
        history_.push_back("close");
    }
    open_ = false;
    lost_ = false;
    dropPending();
}

bool FakeSerialPort::write(std::string_view text) {
    // A lost device stays lost until close() or a successful open() clears lost_, so writes fail
    // even while isOpen() is still true.
    if (!open_ || lost_) {
        history_.push_back("write " + std::string(text) + " failed");
        return false;
    }
    history_.push_back("write " + std::string(text));
    written_ += text;
    return true;
}

void FakeSerialPort::feedReceived(std::string_view bytes) {
    // Bytes fed while the port is closed or lost are thrown away, not kept for later.
    if (open_ && !lost_) {
        deliver(bytes);
    }
}

} // namespace kv
