// The simulator on a pseudo-terminal, the console with its real serial port on COM1 through
// KORVADYNE_COM1: frames reach the programmer screen, keys reach the simulator, and the
// goodbye stops it.

#include "app/form1.h"
#include "fake_dialogs.h"
#include "fake_help_viewer.h"
#include "ui/adapters/qt_serial_port.h"
#include "ui/adapters/qt_tick_timer.h"
#include "ui/adapters/widget_look.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <gtest/gtest.h>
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
    // Drops what is on its way.
    void Flush() { tcflush(fd_, TCIFLUSH); }
    // Reads until `enough` bytes came or `ms` passed; the bytes read.
    std::size_t Read(int ms, std::size_t enough = SIZE_MAX) {
        std::size_t total = 0;
        pollfd wait{fd_, POLLIN, 0};
        QElapsedTimer clock;
        clock.start();
        while (total < enough && clock.elapsed() < ms &&
               poll(&wait, 1, static_cast<int>(ms - clock.elapsed())) > 0) {
            char buffer[256];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0) {
                total += static_cast<std::size_t>(n);
            } else if (n == 0 || errno != EAGAIN) {
                break; // the console's port took what woke us, or the line is gone
            }
        }
        return total;
    }

  private:
    int fd_;
};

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

    // A listener on the line sees the stream while the link is up.
    LineListener line(link);
    ASSERT_TRUE(line.IsOpen()) << link;
    EXPECT_GT(line.Read(10000, 1), 0u) << "the listener sees nothing of the stream";

    window.disconnect_Click();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(Caption(window.LCD(1)), "NO CONNECTION");
    // After "q" the ECU finishes the frame under way and sends nothing more.
    usleep(200 * 1000);
    line.Flush();
    EXPECT_EQ(line.Read(700), 0u) << "the ECU goes on sending after the goodbye";
}

} // namespace
} // namespace kv
