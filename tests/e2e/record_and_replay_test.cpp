// SPDX-License-Identifier: GPL-3.0-or-later
// A session against the simulator recorded through the recording serial port, then played back
// by the simulator's --replay into the console's receiver and decoder: the same frames come
// out, in the same order, decoded the same way.

#include "fake_dialogs.h"
#include "headless_receiver_host.h"
#include "link/console_state.h"
#include "link/frame_receiver.h"
#include "ui/adapters/qt_serial_port.h"
#include "ui/adapters/recording_serial_port.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <stdlib.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace kv {
namespace {

// The console's receiving end without a window: the real receiver, screen fields and decoder;
// every complete frame is kept with what the decoder made of it.
struct DecodingEnd {
    class Host : public test::HeadlessReceiverHost {
      public:
        explicit Host(DecodingEnd& end) : HeadlessReceiverHost(end.state), end_(end) {}
        void FrameDone() override {
            const LiveValues& live = end_.state.live;
            end_.decoded.push_back(end_.state.receiver.LastDataFrame + "|" + live.ScreenLine1 +
                                   "|" + live.RpmText + "|" + live.LoadText + "|" +
                                   live.InjectorText + "|" + live.AfrText + "|" + live.StatusWord +
                                   "|" + live.SensorFaultText);
        }
        void ShowCommError(const std::string& message) override { end_.errors.push_back(message); }

      private:
        DecodingEnd& end_;
    };

    ConsoleState state;
    std::size_t received = 0; // characters that reached the receiver
    std::vector<std::string> decoded;
    std::vector<std::string> errors;
    Host host{*this};
    FrameReceiver receiver{state, host};
};

class RecordAndReplay : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    void TearDown() override {
        unsetenv("KORVADYNE_COM1");
        simulator.terminate();
        simulator.waitForFinished(5000);
    }

    // Starts the simulator with `args` and points COM1 at it.
    void StartSimulator(QStringList args, const std::string& link) {
        if (simulator.state() != QProcess::NotRunning) {
            simulator.terminate();
            simulator.waitForFinished(5000);
        }
        args << QStringLiteral("--link") << QString::fromStdString(link);
        printed.clear();
        simulator.setProgram(QStringLiteral(KV_SIMULATOR_PATH));
        simulator.setArguments(args);
        simulator.start();
        ASSERT_TRUE(simulator.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return access(link.c_str(), F_OK) == 0; }, 5000))
            << "the simulator made no link";
        setenv("KORVADYNE_COM1", link.c_str(), 1);
    }

    // The first number that `pattern` captures in the next line of the simulator's output it
    // matches; nullopt when none comes within the limit. The lines before it are passed over.
    std::optional<std::size_t> SimulatorSays(const QString& pattern) {
        const QRegularExpression expression(pattern);
        std::optional<std::size_t> said;
        (void)QTest::qWaitFor(
            [&] {
                printed += QString::fromLocal8Bit(simulator.readAllStandardOutput());
                for (qsizetype nl; (nl = printed.indexOf(QLatin1Char('\n'))) >= 0;) {
                    const QRegularExpressionMatch match = expression.match(printed.left(nl));
                    printed.remove(0, nl + 1);
                    if (match.hasMatch()) {
                        said = match.captured(1).toULongLong();
                        return true;
                    }
                }
                return simulator.state() == QProcess::NotRunning;
            },
            20000);
        return said;
    }

    // The byte count of "replaying FILE (N chunks, B bytes, ...)" that a replaying simulator
    // prints first.
    std::optional<std::size_t> ReplayBytesAnnounced() {
        return SimulatorSays(
            QStringLiteral("^korvadyne-ecu-sim: replaying .*\\(\\d+ chunks, (\\d+) bytes"));
    }

    std::string Path(const char* name) const { return folder.path().toStdString() + "/" + name; }

    QTemporaryDir folder;
    QProcess simulator;
    QString printed; // read from the simulator, not yet looked at
};

// Characters waiting on the line at `device` for its reader, seen through a descriptor of its
// own that never reads; -1 when it cannot tell.
int WaitingOnTheLine(const std::string& device) {
    const int fd = ::open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    int waiting = -1;
    if (fd >= 0 && ioctl(fd, FIONREAD, &waiting) != 0) {
        waiting = -1;
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return waiting;
}

TEST_F(RecordAndReplay, ReplayGivesTheSameFramesDecodedInTheSameOrder) {
    const std::string recording = Path("car.kvlink");
    DecodingEnd recorded;
    {
        // Line noise and a map dump make the stream worth comparing: cut frames, stray
        // control characters, a long inner block.
        StartSimulator({"--noise", "--rate", "9600"}, Path("com1"));
        QtSerialPort device;
        LinkRecorder recorder(recording);
        FakeDialogs dialogs;
        RecordingSerialPort port(device, recorder, dialogs);
        port.setReceiveHandler([&](char c) {
            ++recorded.received;
            recorded.receiver.ReceiveChar(c);
        });
        ASSERT_TRUE(port.open(1));
        port.write("*");
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.decoded.size() >= 30; }, 10000));
        port.write("Z");
        EXPECT_TRUE(QTest::qWaitFor([&] { return recorded.state.receiver.MapDumpReady; }, 10000));
        const std::size_t afterDump = recorded.decoded.size();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return recorded.decoded.size() >= afterDump + 10; }, 10000));
        port.write("q");
        port.close();
    }

    DecodingEnd replayed;
    const std::string replayLine = Path("replay1");
    StartSimulator({"--replay", QString::fromStdString(recording), "--fast"}, replayLine);
    // The simulator says how many bytes the replay holds, and how many it sent when it has
    // sent them all: the line must carry exactly that many.
    const std::optional<std::size_t> replayBytes = ReplayBytesAnnounced();
    ASSERT_TRUE(replayBytes.has_value()) << "no replay size announced";
    EXPECT_EQ(*replayBytes, recorded.received) << "the recording holds what was received";
    QtSerialPort port;
    port.setReceiveHandler([&](char c) {
        ++replayed.received;
        replayed.receiver.ReceiveChar(c);
    });
    ASSERT_TRUE(port.open(1));
    port.write("*");
    const std::optional<std::size_t> sent = SimulatorSays(
        QStringLiteral("^korvadyne-ecu-sim: replay finished after (\\d+) characters sent"));
    EXPECT_EQ(sent, replayBytes) << "the replay did not send what it holds";
    // All of it is on the line now: once the port has taken everything waiting there, the
    // console has received all the replay sent, and anything beyond it would have come too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return WaitingOnTheLine(replayLine) == 0; }, 60000))
        << WaitingOnTheLine(replayLine) << " characters still wait on the line";
    EXPECT_EQ(replayed.received, *replayBytes) << "the console did not receive what was sent";
    port.close();
    simulator.terminate();
    EXPECT_EQ(
        SimulatorSays(QStringLiteral("^korvadyne-ecu-sim: stopped after (\\d+) characters sent")),
        replayBytes)
        << "the replay sent more after it had finished";

    ASSERT_GE(recorded.decoded.size(), 40u);
    EXPECT_EQ(replayed.decoded, recorded.decoded);
    EXPECT_EQ(replayed.state.receiver.MapDumpText, recorded.state.receiver.MapDumpText);
    EXPECT_FALSE(replayed.state.receiver.MapDumpText.empty());
    EXPECT_EQ(replayed.errors, recorded.errors);
}

} // namespace
} // namespace kv
