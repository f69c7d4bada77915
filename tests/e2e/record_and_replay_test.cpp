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
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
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
        simulator.setProgram(QStringLiteral(KV_SIMULATOR_PATH));
        simulator.setArguments(args);
        simulator.start();
        ASSERT_TRUE(simulator.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return access(link.c_str(), F_OK) == 0; }, 5000))
            << "the simulator made no link";
        setenv("KORVADYNE_COM1", link.c_str(), 1);
    }

    // The byte count of "replaying FILE (N chunks, B bytes, ...)" that a replaying simulator
    // prints first; 0 when it prints none within the limit.
    std::size_t ReplayBytesAnnounced() {
        const QRegularExpression announced(QStringLiteral("\\(\\d+ chunks, (\\d+) bytes"));
        QString printed;
        QRegularExpressionMatch match;
        const bool seen = QTest::qWaitFor(
            [&] {
                printed += QString::fromLocal8Bit(simulator.readAllStandardOutput());
                match = announced.match(printed);
                return match.hasMatch();
            },
            10000);
        return seen ? match.captured(1).toULongLong() : 0;
    }

    std::string Path(const char* name) const { return folder.path().toStdString() + "/" + name; }

    QTemporaryDir folder;
    QProcess simulator;
};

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
    StartSimulator({"--replay", QString::fromStdString(recording), "--fast"}, Path("replay1"));
    // The simulator says how many bytes the replay holds: all of them must come, and the
    // session is over when they have.
    const std::size_t replayBytes = ReplayBytesAnnounced();
    ASSERT_GT(replayBytes, 0u) << "no replay size announced";
    EXPECT_EQ(replayBytes, recorded.received) << "the recording holds what was received";
    QtSerialPort port;
    port.setReceiveHandler([&](char c) {
        ++replayed.received;
        replayed.receiver.ReceiveChar(c);
    });
    ASSERT_TRUE(port.open(1));
    port.write("*");
    EXPECT_TRUE(QTest::qWaitFor([&] { return replayed.received >= replayBytes; }, 60000))
        << replayed.received << " of " << replayBytes << " bytes came";
    port.close();
    EXPECT_EQ(replayed.received, replayBytes) << "more came than the replay holds";

    ASSERT_GE(recorded.decoded.size(), 40u);
    EXPECT_EQ(replayed.decoded, recorded.decoded);
    EXPECT_EQ(replayed.state.receiver.MapDumpText, recorded.state.receiver.MapDumpText);
    EXPECT_FALSE(replayed.state.receiver.MapDumpText.empty());
    EXPECT_EQ(replayed.errors, recorded.errors);
}

} // namespace
} // namespace kv
