// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/serial_port.h"

namespace kv {

void SerialPort::deliver(std::string_view bytes) {
    // Appending before looping lets a nested delivery take these bytes in order; isOpen is checked
    // per byte, so a handler that closes the port ends delivery.
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    while (!pending_.empty() && isOpen()) {
        const char c = pending_.front();
        pending_.pop_front();
        if (handler_) {
            handler_(c);
        }
    }
    if (!isOpen()) {
        pending_.clear();
    }
}

} // namespace kv
