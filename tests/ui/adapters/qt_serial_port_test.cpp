// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt serial port against a pseudo-terminal: the test holds the ECU's end of the line.

#include "ui/adapters/qt_serial_port.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace kv {
namespace {

class PtyLine {
  public:
    PtyLine() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
            device_ = ptsname(master_);
        }
    }
    ~PtyLine() { hangUp(); }

    const std::string& device() const { return device_; }
    void send(std::string_view bytes) const {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // What the console wrote, waiting up to a second for the first byte.
    std::string receive() const {
        pollfd wait{master_, POLLIN, 0};
        std::string got;
        if (poll(&wait, 1, 1000) > 0) {
            char buffer[64];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n > 0) {
                got.assign(buffer, static_cast<std::size_t>(n));
            }
        }
        return got;
    }
    // The other end goes away, as when the USB adapter is pulled.
    void hangUp() {
        if (master_ >= 0) {
            ::close(master_);
            master_ = -1;
        }
    }

  private:
    int master_ = -1;
    std::string device_;
};

PortNamingSystem NamingTo(const std::string& device) {
    PortNamingSystem naming;
    naming.environment = [device](const std::string& variable) -> std::optional<std::string> {
        if (variable == "KORVADYNE_COM1") {
            return device;
        }
        return std::nullopt;
    };
    naming.listPorts = [] { return std::vector<SerialPortListing>{}; };
    return naming;
}

class QtSerialPortTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(line.device().empty()) << "no pseudo-terminal";
        port.setReceiveHandler([this](char c) { received.push_back(std::string(1, c)); });
    }

    // Waits until the port's read tick has come `ticks` more times; false when it does not
    // within a limit only a fault reaches.
    bool WaitForReadTicks(int ticks) {
        auto* timer = port.findChild<QTimer*>(QStringLiteral("readTimer"));
        if (timer == nullptr) {
            ADD_FAILURE() << "the port has no read tick";
            return false;
        }
        int seen = 0;
        const QMetaObject::Connection counting =
            QObject::connect(timer, &QTimer::timeout, [&seen] { ++seen; });
        const bool came = QTest::qWaitFor([&] { return seen >= ticks; }, 20000);
        QObject::disconnect(counting);
        return came;
    }

    PtyLine line;
    QtSerialPort port{NamingTo(line.device())};
    std::vector<std::string> received; // one entry per receive event
};

TEST_F(QtSerialPortTest, CarriesBytesBothWaysOneReceiveEventPerByte) {
    ASSERT_TRUE(port.open(1));
    EXPECT_EQ(port.deviceName().toStdString(), line.device());
    ASSERT_TRUE(port.write("*"));
    EXPECT_EQ(line.receive(), "*");

    line.send(std::string("\x01"
                          "AB\x04",
                          4));
    EXPECT_TRUE(QTest::qWaitFor([this] { return received.size() >= 4; }, 2000));
    EXPECT_EQ(received, (std::vector<std::string>{"\x01", "A", "B", "\x04"}));
}

TEST_F(QtSerialPortTest, ReadsOnItsCadenceNotAtEveryChunkAndKeepsTheOrder) {
    ASSERT_TRUE(port.open(1));
    // Which pass of the event loop delivered each byte: a pass hands on all it read at once.
    int passes = 0;
    bool inPass = false;
    port.setReceiveHandler([&](char c) {
        if (!inPass) {
            inPass = true;
            ++passes;
            QTimer::singleShot(0, [&] { inPass = false; });
        }
        received.push_back(std::string(1, c));
    });
    QElapsedTimer clock;
    clock.start();
    std::string sent;
    for (int chunk = 0; chunk < 50; ++chunk) { // a chunk every 2 ms or more, as a fast UART
        const std::string bytes = {char('A' + chunk % 26), char('a' + chunk % 26)};
        line.send(bytes);
        sent += bytes;
        QTest::qWait(2);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() >= sent.size(); }, 2000));
    std::string got;
    for (const std::string& one : received) {
        got += one;
    }
    EXPECT_EQ(got, sent);
    const auto ticks = clock.elapsed() / QtSerialPort::kReadIntervalMs;
    EXPECT_LE(passes, ticks + 2) << "read at most once a tick, not at each of the 50 chunks";
}

TEST_F(QtSerialPortTest, AQuietLineIsNotALostOne) {
    ASSERT_TRUE(port.open(1));
    // Ten read ticks without a character, as between an ECU's bursts or before it is switched
    // on: each reads the quiet line.
    ASSERT_TRUE(WaitForReadTicks(10));
    EXPECT_FALSE(port.deviceLost());
    line.send("Z");
    EXPECT_TRUE(QTest::qWaitFor([this] { return !received.empty(); }, 2000));
    EXPECT_EQ(received, std::vector<std::string>{"Z"});
    EXPECT_TRUE(port.write("*"));
    EXPECT_EQ(line.receive(), "*");
}

TEST_F(QtSerialPortTest, APortThatDoesNotExistDoesNotOpen) {
    QtSerialPort missing(NamingTo("/dev/korvadyne-no-such-device"));
    EXPECT_FALSE(missing.open(1));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_FALSE(missing.write("*"));
    // The user learns which device was tried and why it did not open.
    const std::string why = missing.lastFailure();
    EXPECT_TRUE(why.starts_with("Tried /dev/korvadyne-no-such-device: ")) << why;
    EXPECT_GT(why.size(), std::string("Tried /dev/korvadyne-no-such-device: ").size()) << why;
    EXPECT_EQ(port.lastFailure(), "");
}

TEST_F(QtSerialPortTest, AVanishedDeviceFallsSilentAndWritesFailQuietly) {
    ASSERT_TRUE(port.open(1));
    line.hangUp();
    EXPECT_TRUE(QTest::qWaitFor([this] { return port.deviceLost(); }, 2000));
    // The console still sees the link open: its watchdog decides when to close it.
    EXPECT_TRUE(port.isOpen());
    EXPECT_FALSE(port.write("q"));
    // Its read ticks go on and find nothing.
    ASSERT_TRUE(WaitForReadTicks(2));
    EXPECT_TRUE(received.empty());
    port.close();
    EXPECT_FALSE(port.isOpen());
}

} // namespace
} // namespace kv
