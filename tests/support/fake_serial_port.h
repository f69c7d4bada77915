// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An in-memory serial port for tests: choose which port numbers exist, feed received bytes,
// read what was written, and make the device vanish.

#include "ui/adapters/serial_port.h"

#include <set>
#include <string>
#include <vector>

namespace kv {

class FakeSerialPort : public SerialPort {
  public:
    FakeSerialPort() : available_{1, 2, 3, 4, 5, 6} {}

    void setAvailablePorts(std::set<int> numbers) { available_ = std::move(numbers); }

    bool open(int number) override;
    void close() override;
    bool isOpen() const override { return open_; }
    int portNumber() const override { return number_; }
    bool write(std::string_view text) override;
    // "Tried /dev/fake4: no such device" after a failed open of port 4.
    std::string lastFailure() const override { return failure_; }

    // Bytes arriving from the ECU; dropped while the port is closed or the device is gone.
    void feedReceived(std::string_view bytes);
    // Everything written since the last clearWritten().
    const std::string& written() const { return written_; }
    void clearWritten() { written_.clear(); }
    // The device vanishes: nothing arrives any more and writes fail.
    void injectError() { lost_ = true; }
    bool deviceLost() const { return lost_; }

    // "open 3", "open 4 failed", "write *", "write q failed", "close", in order.
    const std::vector<std::string>& history() const { return history_; }
    // Forgets what was written and the history, so a long run (a fuzz target's millions of
    // inputs) does not keep every event. The port stays as it is.
    void clearRecords() {
        written_.clear();
        history_.clear();
    }

  private:
    std::set<int> available_;
    std::string written_;
    std::string failure_;
    std::vector<std::string> history_;
    int number_ = 1;
    bool open_ = false;
    bool lost_ = false;
};

} // namespace kv
