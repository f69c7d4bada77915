// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator on a pseudo-terminal, the console with its real serial port on COM1 through
// KORVADYNE_COM1: frames reach the programmer screen, keys reach the simulator, and the
// goodbye stops it. The simulator says how many characters it sent; the test counts what the
// line carried against that, and waits for nothing else.

#include "app/form1.h"
#include "fake_dialogs.h"
#include "fake_help_viewer.h"
#include "fake_sound.h"
#include "ui/adapters/qt_serial_port.h"
#include "ui/adapters/qt_tick_timer.h"
#include "ui/adapters/widget_look.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace kv {
namespace {

// A second reader on the simulator's device, raw, beside the console's own port: it sees
// bytes the simulator sends while it is open. It shares them with the console's port, so it
// reads only when the test asks.
class LineListener {
  public:
    explicit LineListener(const std::string& device)
        : fd_(::open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK)) {
        termios raw{};
        if (fd_ >= 0 && tcgetattr(fd_, &raw) == 0) {
            cfmakeraw(&raw);
            tcsetattr(fd_, TCSANOW, &raw);
        }
    }
    ~LineListener() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    LineListener(const LineListener&) = delete;
    LineListener& operator=(const LineListener&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Reads until it has read `enough` bytes in all or `ms` passed; true when it has. The
    // limit is generous: reaching it is a failure.
    bool ReadUntil(std::size_t enough, int ms) {
        QElapsedTimer clock;
        clock.start();
        pollfd wait{fd_, POLLIN, 0};
        while (read_ < enough && clock.elapsed() < ms &&
               poll(&wait, 1, static_cast<int>(ms - clock.elapsed())) > 0) {
            TakeWhatIsThere();
        }
        return read_ >= enough;
    }
    // Takes what is on the line now, without waiting.
    void TakeWhatIsThere() {
        char buffer[256];
        ssize_t n = 0;
        while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) {
            read_ += static_cast<std::size_t>(n);
        }
    }
    // The bytes it read in all.
    std::size_t BytesRead() const { return read_; }

  private:
    int fd_;
    std::size_t read_ = 0;
};

// The console's port, counting every byte it hands to the console.
class CountingPort : public SerialPort {
  public:
    explicit CountingPort(SerialPort& port) : port_(port) {
        port_.setReceiveHandler([this](char c) {
            ++received;
            deliver(std::string_view(&c, 1));
        });
    }
    bool open(int number) override { return port_.open(number); }
    void close() override {
        port_.close();
        dropPending();
    }
    bool isOpen() const override { return port_.isOpen(); }
    int portNumber() const override { return port_.portNumber(); }
    bool write(std::string_view text) override { return port_.write(text); }
    std::string lastFailure() const override { return port_.lastFailure(); }

    std::size_t received = 0;

  private:
    SerialPort& port_;
};

// The count in the simulator's "... after N characters sent" line.
std::optional<std::size_t> CharactersSent(const QString& line) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral(" after (\\d+) characters sent")).match(line);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1).toULongLong();
}

class ConsoleWithSimulator : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        link = folder.path().toStdString() + "/com1";
        simulator.setProgram(QStringLiteral(KV_SIMULATOR_PATH));
        simulator.setArguments({QStringLiteral("--link"), QString::fromStdString(link)});
        simulator.start();
        ASSERT_TRUE(simulator.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return access(link.c_str(), F_OK) == 0; }, 5000))
            << "the simulator made no link";
        setenv("KORVADYNE_COM1", link.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("KORVADYNE_COM1");
        simulator.terminate();
        simulator.waitForFinished(20000);
    }

    // The next line of the simulator's output that starts with `prefix`; "" when none comes
    // within the limit. The lines before it are passed over.
    QString SimulatorLine(const QString& prefix, int ms = 20000) {
        QString found;
        (void)QTest::qWaitFor(
            [&] {
                printed += QString::fromLocal8Bit(simulator.readAllStandardOutput());
                for (qsizetype nl; (nl = printed.indexOf(QLatin1Char('\n'))) >= 0;) {
                    const QString line = printed.left(nl);
                    printed.remove(0, nl + 1);
                    if (line.startsWith(prefix)) {
                        found = line;
                        return true;
                    }
                }
                return simulator.state() == QProcess::NotRunning && simulator.bytesAvailable() == 0;
            },
            ms);
        return found;
    }

    QTemporaryDir folder;
    std::string link;
    QProcess simulator;
    QString printed; // read from the simulator, not yet looked at
};

TEST_F(ConsoleWithSimulator, FramesShowKeysReachTheEcuAndTheGoodbyeStopsIt) {
    ConsoleState state;
    QtSerialPort device; // names COM1 by KORVADYNE_COM1 from the environment
    CountingPort port(device);
    FakeDialogs dialogs;
    FakeSound sound;
    QtClock clock;
    QtTimerFactory timers;
    FakeHelpViewer help;
    form1 window(state, WindowPlatform{port, dialogs, sound, clock, timers, help, ""});
    window.Form_Load();
    window.show();

    window.COM1_Click();
    ASSERT_TRUE(port.isOpen());
    EXPECT_EQ(device.deviceName().toStdString(), link);
    EXPECT_TRUE(state.LinkConnected);
    ASSERT_EQ(CharactersSent(SimulatorLine(QStringLiteral("korvadyne-ecu-sim: greeted"))), 0u)
        << "the ECU sent before it was greeted";

    auto screenLine = [&window] { return Caption(window.LCD(1)); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screenLine().empty(); }, 5000))
        << "no frame reached the programmer screen";
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.receiver.FrameComplete; }, 5000));
    const std::string firstScreen = screenLine();

    // The ignition key: the ECU opens its ignition page and the screen follows.
    QTest::keyClick(&window, Qt::Key_I);
    EXPECT_EQ(window.Key_Pressed->text(), QStringLiteral("73"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screenLine() != firstScreen; }, 5000))
        << "the screen still shows " << firstScreen;
    const std::string ignitionScreen = screenLine();

    // The key pad's DOWN key steps to the next function.
    QTest::mouseClick(window.Frame2->padLabel(PadKey::Down), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screenLine() != ignitionScreen; }, 5000))
        << "the screen still shows " << ignitionScreen;

    // The stream keeps the link open past the watchdog's second: 4,000 characters take the
    // paced line (1,920 a second) more than two seconds.
    const std::size_t watchdogPassed = port.received + 4000;
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return port.received >= watchdogPassed || !port.isOpen(); }, 60000));
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(dialogs.messages().empty());

    // A listener on the line sees the stream while the link is up.
    LineListener line(link);
    ASSERT_TRUE(line.IsOpen()) << link;
    EXPECT_TRUE(line.ReadUntil(1, 20000)) << "the listener sees nothing of the stream";

    window.disconnect_Click();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(Caption(window.LCD(1)), "NO CONNECTION");
    // The ECU takes "q", finishes the frame under way and falls silent: it says how much it had
    // sent then and in all, and the line carried exactly that, to the console or the listener.
    const QString goodbye = SimulatorLine(QStringLiteral("korvadyne-ecu-sim: goodbye"));
    const QRegularExpressionMatch frameLeft =
        QRegularExpression(QStringLiteral(", (\\d+) more finish the frame under way$"))
            .match(goodbye);
    const std::optional<std::size_t> beforeGoodbye = CharactersSent(goodbye);
    ASSERT_TRUE(beforeGoodbye && frameLeft.hasMatch()) << goodbye.toStdString();
    const std::optional<std::size_t> inAll =
        CharactersSent(SimulatorLine(QStringLiteral("korvadyne-ecu-sim: silent")));
    ASSERT_TRUE(inAll.has_value());
    EXPECT_EQ(*inAll, *beforeGoodbye + frameLeft.captured(1).toULongLong())
        << "more than the frame under way followed the goodbye";
    ASSERT_LE(port.received, *inAll) << "the console received more than the ECU sent";
    EXPECT_TRUE(line.ReadUntil(*inAll - port.received, 20000));
    line.TakeWhatIsThere();
    EXPECT_EQ(port.received + line.BytesRead(), *inAll);
    // Nothing went out after that: the count the simulator gives as it stops is the same.
    simulator.terminate();
    EXPECT_EQ(CharactersSent(SimulatorLine(QStringLiteral("korvadyne-ecu-sim: stopped"))), inAll)
        << "the ECU went on sending after the goodbye";
}

} // namespace
} // namespace kv
