// The simulator on a pseudo-terminal, the console with its real serial port on COM1 through
// KORVADYNE_COM1: frames reach the programmer screen, keys reach the simulator, and the
// goodbye stops it.

#include "app/form1.h"
#include "fake_dialogs.h"
#include "ui/adapters/qt_serial_port.h"
#include "ui/adapters/qt_tick_timer.h"
#include "ui/adapters/widget_look.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace kv {
namespace {

// Bytes the simulator sends on the line within `ms`, read from the device itself.
std::size_t BytesArrivingWithin(const std::string& device, int ms) {
    const int fd = ::open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return 0;
    }
    termios raw{};
    if (tcgetattr(fd, &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(fd, TCSANOW, &raw);
    }
    // What was on its way before the goodbye is stale.
    usleep(200 * 1000);
    tcflush(fd, TCIFLUSH);
    std::size_t total = 0;
    pollfd wait{fd, POLLIN, 0};
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && poll(&wait, 1, static_cast<int>(ms - clock.elapsed())) > 0) {
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        total += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return total;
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
        simulator.waitForFinished(5000);
    }

    QTemporaryDir folder;
    std::string link;
    QProcess simulator;
};

TEST_F(ConsoleWithSimulator, FramesShowKeysReachTheEcuAndTheGoodbyeStopsIt) {
    ConsoleState state;
    QtSerialPort port; // names COM1 by KORVADYNE_COM1 from the environment
    FakeDialogs dialogs;
    FakeSound sound;
    QtClock clock;
    QtTimerFactory timers;
    FakeHelpViewer help;
    form1 window(state, Form1Platform{port, dialogs, sound, clock, timers, help, ""});
    window.Form_Load();
    window.show();

    window.COM1_Click();
    ASSERT_TRUE(port.isOpen());
    EXPECT_EQ(port.deviceName().toStdString(), link);
    EXPECT_TRUE(state.LinkConnected);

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

    QTest::qWait(1500); // longer than the watchdog: the stream keeps the link open
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(dialogs.messages().empty());

    window.disconnect_Click();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(Caption(window.LCD(1)), "NO CONNECTION");
    // After "q" the ECU sends nothing more, so no frame arrives on the line.
    EXPECT_EQ(BytesArrivingWithin(link, 700), 0u);
}

} // namespace
} // namespace kv
