// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The serial port on Qt Serial Port: 19200 baud, no parity, 8 data bits, 1 stop bit, no flow
// control, and the modem lines left as the open found them (some ECUs reset on DTR).
//
// The port is read on a steady cadence rather than at every readiness notification: a cable
// hands characters on every few milliseconds, and waking the console for each handful costs
// more than the work on them. Every read still goes to the receive handler one byte at a time,
// in order; 25 ms hold under 50 characters at the link's speed, under a frame, so the receive
// LED still flips once for every frame. The tick is a coarse timer of 25 ms: Qt wakes such
// timers on the same multiples of 25 ms, so the display tick (50 ms) and the link tick
// (250 ms) come in the same wakeup as a read and their repaints share one pass.

#include "ui/adapters/qt_serial_port_list.h"
#include "ui/adapters/serial_port.h"
#include "ui/adapters/serial_port_name.h"

#include <QObject>
#include <QSerialPort>
#include <QTimer>

namespace kv {

class QtSerialPort : public QObject, public SerialPort {
    Q_OBJECT

  public:
    static constexpr qint32 kBaudRate = 19200;
    static constexpr qint64 kReceiveBufferSize = 2048;
    static constexpr int kReadIntervalMs = 25;

    explicit QtSerialPort(PortNamingSystem naming = RunningSystemPortNaming(),
                          QObject* parent = nullptr);
    ~QtSerialPort() override;

    bool open(int number) override;
    void close() override;
    bool isOpen() const override { return open_; }
    int portNumber() const override { return number_; }
    bool write(std::string_view text) override;
    std::string lastFailure() const override { return failure_; }

    // The device behind the port stopped answering (pulled out, gone).
    bool deviceLost() const { return lost_; }
    // The device path the last open used ("/dev/ttyUSB0", "COM3").
    QString deviceName() const { return deviceName_; }

  private:
    void readAvailable();
    void quietReadNotifications();
    void handleError(QSerialPort::SerialPortError error);
    void loseDevice();

    PortNamingSystem naming_;
    QSerialPort device_;
    QTimer readTimer_;
    QString deviceName_;
    std::string failure_;
    int number_ = 1;
    bool open_ = false;
    bool lost_ = false;
};

} // namespace kv
