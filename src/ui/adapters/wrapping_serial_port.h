// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A serial port that wraps another to look at what goes over it (the link recorder, the drive
// recorder): it answers for the wrapped port's state, takes over its receive handler and hands
// each byte on, in order, after Received has seen it.
#include "ui/adapters/serial_port.h"

#include <string>

namespace kv {

class WrappingSerialPort : public SerialPort {
  public:
    bool isOpen() const override { return wrapped_.isOpen(); }
    int portNumber() const override { return wrapped_.portNumber(); }
    std::string lastFailure() const override { return wrapped_.lastFailure(); }

  protected:
    // Takes over the wrapped port's receive handler; the port must outlive this one.
    explicit WrappingSerialPort(SerialPort& wrapped) : wrapped_(wrapped) {
        wrapped_.setReceiveHandler([this](char byte) {
            Received(byte);
            deliver(std::string_view(&byte, 1));
            Delivered();
        });
    }
    ~WrappingSerialPort() override { wrapped_.setReceiveHandler({}); }
    WrappingSerialPort(const WrappingSerialPort&) = delete;
    WrappingSerialPort& operator=(const WrappingSerialPort&) = delete;

    // Each byte the wrapped port received, before it is handed on.
    virtual void Received(char) {}
    // After a byte was handed on (a message box may run its own event loop from here).
    virtual void Delivered() {}

    // Closes the wrapped port and drops the bytes not yet handed on.
    void CloseWrapped() {
        wrapped_.close();
        dropPending();
    }
    SerialPort& Wrapped() { return wrapped_; }
    const SerialPort& Wrapped() const { return wrapped_; }

  private:
    SerialPort& wrapped_;
};

} // namespace kv
