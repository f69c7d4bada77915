// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serial port as the console sees it: opened by number (1..6) with the link's fixed
// settings, written with texts, and delivering every received byte as one receive event, in
// order. The Qt implementation talks to a device; the fake is fed by tests.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace kv {

class SerialPort {
  public:
    // One call per received byte.
    using ReceiveHandler = std::function<void(char)>;

    virtual ~SerialPort() = default;

    // Opens port `number` (1..6). False when it does not exist, is in use or cannot be set up;
    // the port is closed then.
    virtual bool open(int number) = 0;
    // Closes the port; bytes received but not yet delivered are dropped.
    virtual void close() = 0;
    // True from a successful open until close, also after the device vanished: the link then
    // behaves like a silent ECU until the console closes it.
    virtual bool isOpen() const = 0;
    virtual int portNumber() const = 0;
    // Writes the text unchanged. False when the port is closed or the write failed (a vanished
    // device); a failed write is never reported any other way.
    virtual bool write(std::string_view text) = 0;
    // Why the last open or write failed, for the user: the device tried and the reason (UTF-8,
    // lines separated by LF). Empty when nothing failed or the port cannot tell.
    virtual std::string lastFailure() const { return {}; }

    void setReceiveHandler(ReceiveHandler handler) { handler_ = std::move(handler); }

  protected:
    // Queues the bytes and hands them to the receive handler one at a time. A handler may run a
    // nested event loop (a message box) during which more bytes arrive: they join the same queue
    // and whichever delivery loop runs takes them from its front, so the order never changes.
    // Delivery stops as soon as the port is closed.
    void deliver(std::string_view bytes);
    void dropPending() { pending_.clear(); }

  private:
    ReceiveHandler handler_;
    std::deque<char> pending_;
};

} // namespace kv
