// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/qt_serial_port.h"

#include "ui/adapters/serial_port_failure.h"

#include <QByteArray>
#include <QSocketNotifier>
#include <array>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <poll.h>
#include <unistd.h>
#endif

namespace kv {

#ifdef Q_OS_UNIX
namespace {

// A terminal read without waiting gives nothing both on a quiet line and on one that hung up
// (an adapter pulled out); only the hung-up one reports a hang-up or an error when polled.
bool HungUp(int descriptor) {
    pollfd watch{descriptor, POLLIN, 0};
    int ready = -1;
    do {
        ready = ::poll(&watch, 1, 0);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (watch.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

} // namespace
#endif

QtSerialPort::QtSerialPort(PortNamingSystem naming, QObject* parent)
    : QObject(parent), naming_(std::move(naming)) {
    // A child by name, so a test can count the read ticks.
    readTimer_.setParent(this);
    readTimer_.setObjectName(QStringLiteral("readTimer"));
    readTimer_.setInterval(kReadIntervalMs);
    readTimer_.setTimerType(Qt::CoarseTimer); // other timers may share its wakeups
    connect(&readTimer_, &QTimer::timeout, this, &QtSerialPort::readAvailable);
    connect(&device_, &QSerialPort::errorOccurred, this, &QtSerialPort::handleError);
}

QtSerialPort::~QtSerialPort() {
    device_.disconnect(this);
    if (device_.isOpen()) {
        device_.close();
    }
}

bool QtSerialPort::open(int number) {
    close();
    number_ = number;
    deviceName_ = QString::fromStdString(SerialDeviceName(number, naming_));
    device_.setPortName(deviceName_);
    device_.setBaudRate(kBaudRate);
    device_.setDataBits(QSerialPort::Data8);
    device_.setParity(QSerialPort::NoParity);
    device_.setStopBits(QSerialPort::OneStop);
    device_.setFlowControl(QSerialPort::NoFlowControl);
    device_.setReadBufferSize(kReceiveBufferSize);
    if (!device_.open(QIODevice::ReadWrite)) {
        failure_ =
            DescribePortFailure(deviceName_.toStdString(), device_.errorString().toStdString());
        device_.clearError();
        return false;
    }
    failure_.clear();
    open_ = true;
    lost_ = false;
    quietReadNotifications();
    readTimer_.start();
    return true;
}

void QtSerialPort::close() {
    readTimer_.stop();
    open_ = false;
    lost_ = false;
    dropPending();
    if (device_.isOpen()) {
        device_.close();
    }
    device_.clearError();
}

bool QtSerialPort::write(std::string_view text) {
    if (!open_ || lost_ || !device_.isOpen()) {
        return false;
    }
    const qint64 written = device_.write(text.data(), static_cast<qint64>(text.size()));
    if (written != static_cast<qint64>(text.size())) {
        failure_ = PortFailureDetail(deviceName_.toStdString(), device_.errorString().toStdString(),
                                     std::nullopt);
        return false;
    }
    // Hand the bytes to the device now: the goodbye is followed by a close at once, and a key
    // command should not wait for the next pass of the event loop.
    device_.flush();
    return !lost_;
}

void QtSerialPort::readAvailable() {
    if (!open_ || lost_) {
        return;
    }
#ifdef Q_OS_UNIX
    // The device's descriptor is read straight (Qt Serial Port opens it non-blocking): Qt
    // Serial Port's own read would switch its readiness watch on again, and switching it off
    // afterwards wakes the event loop once more at every tick. One read of the receive
    // buffer's size bounds one pass; at the link's speed a tick brings a few dozen characters.
    std::array<char, kReceiveBufferSize> buffer;
    ssize_t count = -1;
    do {
        count = ::read(device_.handle(), buffer.data(), buffer.size());
    } while (count < 0 && errno == EINTR);
    if (count > 0) {
        deliver(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
        return;
    }
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return; // nothing came since the last tick
    }
    if (count == 0 && !HungUp(device_.handle())) {
        return; // the port polls without waiting, so an empty read is only a quiet line
    }
    // The line hung up, or a read error (the adapter was pulled out).
    loseDevice();
#else
    // Take in what the device holds, without waiting; the read buffer's size bounds one pass.
    while (device_.isOpen() && device_.waitForReadyRead(0)) {
    }
    if (lost_) {
        return;
    }
    if (device_.error() == QSerialPort::TimeoutError) {
        device_.clearError(); // nothing more was there
    }
    const QByteArray bytes = device_.readAll();
    quietReadNotifications();
    if (!bytes.isEmpty()) {
        deliver(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
#endif
}

void QtSerialPort::quietReadNotifications() {
    // Qt Serial Port watches the device for readiness and would wake the console at every
    // chunk the cable hands on; reading it takes it up again. The tick reads instead.
    for (QSocketNotifier* notifier : device_.findChildren<QSocketNotifier*>()) {
        if (notifier->type() == QSocketNotifier::Read) {
            notifier->setEnabled(false);
        }
    }
}

void QtSerialPort::handleError(QSerialPort::SerialPortError error) {
    switch (error) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
        return;
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::UnknownError:
    case QSerialPort::PermissionError:
        if (open_) {
            loseDevice();
        }
        return;
    default:
        return;
    }
}

void QtSerialPort::loseDevice() {
    // The device is gone. Close it underneath, so its error state cannot keep the event loop
    // busy, but stay open for the console: the link falls silent and the watchdog ends it.
    lost_ = true;
    dropPending();
    device_.clearError();
    if (device_.isOpen()) {
        device_.close();
    }
}

} // namespace kv
