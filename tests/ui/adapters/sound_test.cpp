// SPDX-License-Identifier: GPL-3.0-or-later
// The sound adapter: the length of a WAV file from its header, and playing a file to its end
// with the guards (a file that cannot be played returns at once, the wait is bounded by the
// sound's length plus one second), on a fake output, on players that note their calls or
// stall, and on the audio system.

#include "ui/adapters/sound_output_qt.h"
#include "ui/adapters/sound_play.h"
#include "ui/adapters/sound_player.h"
#include "ui/adapters/sound_wav.h"
#include "wav_bytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kv::test {
namespace {

using std::chrono::milliseconds;

// A RIFF WAVE with nothing but an unknown chunk in it.
const std::string kBroken("RIFF\x10\0\0\0WAVEjunk\x04\0\0\0junk", 24);

std::optional<milliseconds> LengthOf(const std::string& bytes) {
    return WavLength(bytes, bytes.size());
}

TEST(WavLength, ReadsThePlayingTimeOfPlayableFiles) {
    struct Case {
        const char* what;
        WavFormat format;
        std::optional<milliseconds> length;
    };
    const std::vector<Case> cases{
        {"one second of 16-bit stereo", {}, milliseconds(1000)},
        {"8-bit mono at 8 kHz, 0.5 s", With([](WavFormat& s) {
             s.channels = 1;
             s.sampleRate = 8000;
             s.bitsPerSample = 8;
             s.dataBytes = 4000;
         }),
         milliseconds(500)},
        {"a part of a millisecond rounds up", With([](WavFormat& s) { s.dataBytes = 4; }),
         milliseconds(1)},
        {"32-bit float", With([](WavFormat& s) {
             s.tag = 3;
             s.bitsPerSample = 32;
             s.dataBytes = 176400;
         }),
         milliseconds(1000)},
        {"a chunk before the format, odd sized and padded",
         With([](WavFormat& s) { s.chunkBeforeFormat = std::string("LIST\x03\0\0\0abc\0", 12); }),
         milliseconds(1000)},
        {"a data chunk claiming more than the file holds counts what is there",
         With([](WavFormat& s) {
             s.dataBytes = 44100;
             s.declaredDataBytes = 0x7FFFFFFF;
         }),
         milliseconds(500)},
        {"no sound in the data chunk", With([](WavFormat& s) { s.dataBytes = 0; }), std::nullopt},
        {"a compressed format", With([](WavFormat& s) { s.tag = 2; }), std::nullopt},
        {"no channels", With([](WavFormat& s) { s.channels = 0; }), std::nullopt},
        {"12-bit samples", With([](WavFormat& s) { s.bitsPerSample = 12; }), std::nullopt},
        {"a byte rate that does not match the format",
         With([](WavFormat& s) { s.byteRateOverride = 1234; }), std::nullopt},
        {"a byte rate of 0", With([](WavFormat& s) { s.sampleRate = 0; }), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LengthOf(WavBytes(c.format)), c.length) << c.what;
    }
}

TEST(WavLength, RefusesWhatIsNoWaveFile) {
    const std::string good = WavBytes({});
    std::string notRiff = good;
    notRiff.replace(0, 4, "RIFX");
    std::string notWave = good;
    notWave.replace(8, 4, "AVI ");
    std::string dataFirst = good;
    dataFirst.replace(12, 4, "junk"); // the format chunk becomes an unknown one
    const std::string chunkPastTheEnd =
        good.substr(0, 12) + std::string("LIST\xff\xff\0\0", 8) + good.substr(12);
    for (const std::string& bytes :
         {std::string(), std::string("RIFF"), notRiff, notWave, dataFirst, chunkPastTheEnd,
          good.substr(0, 30), std::string("random bytes that are no sound at all")}) {
        EXPECT_EQ(LengthOf(bytes), std::nullopt) << bytes.size() << " bytes";
    }
}

// An output on a fake clock: it plays for `playsFor` (never ending when empty), and a wait
// moves the clock on by what it waited.
class FakeSoundOutput : public SoundOutput {
  public:
    bool available() const override { return device; }
    bool start(const std::string& path) override {
        started.push_back(path);
        return startWorks;
    }
    bool waitForEnd(milliseconds limit) override {
        waitLimits.push_back(limit);
        if (playsFor && *playsFor <= limit) {
            now += *playsFor;
            return true;
        }
        now += limit;
        return false;
    }
    void stop() override { ++stops; }

    bool device = true;
    bool startWorks = true;
    std::optional<milliseconds> playsFor;
    milliseconds now{0};
    std::vector<std::string> started;
    std::vector<milliseconds> waitLimits;
    int stops = 0;
};

class PlayToEndTest : public ::testing::Test {
  protected:
    std::string File(const char* name, const std::string& bytes) {
        const std::string path = QDir(dir.path()).filePath(QString::fromLatin1(name)).toStdString();
        WriteFile(path, bytes);
        return path;
    }

    QTemporaryDir dir;
    FakeSoundOutput output;
};

TEST_F(PlayToEndTest, AFileThatCannotBePlayedReturnsAtOnceWithoutSound) {
    const std::vector<std::string> paths{
        QDir(dir.path()).filePath(QStringLiteral("missing.wav")).toStdString(),
        dir.path().toStdString(), // a folder
        File("broken.wav", kBroken),
        File("cut.wav", WavBytes({}).substr(0, 40)),
        File("empty.wav", ""),
    };
    for (const std::string& path : paths) {
        EXPECT_EQ(PlayToEnd(output, path), PlayOutcome::NotPlayable) << path;
    }
    EXPECT_TRUE(output.started.empty());
    EXPECT_TRUE(output.waitLimits.empty());
    EXPECT_EQ(output.now, milliseconds(0));
}

TEST_F(PlayToEndTest, NoDeviceOrAPlayerThatFailsReturnsAtOnce) {
    const std::string path = File("one-second.wav", WavBytes({}));
    output.device = false;
    EXPECT_EQ(PlayToEnd(output, path), PlayOutcome::NoDevice);
    EXPECT_TRUE(output.started.empty());

    output.device = true;
    output.startWorks = false;
    EXPECT_EQ(PlayToEnd(output, path), PlayOutcome::NotPlayable);
    EXPECT_TRUE(output.waitLimits.empty());
    EXPECT_EQ(output.stops, 1);
    EXPECT_EQ(output.now, milliseconds(0));
}

TEST_F(PlayToEndTest, TheSoundPlaysToItsEnd) {
    const std::string path = File("one-second.wav", WavBytes({}));
    output.playsFor = milliseconds(1000);
    EXPECT_EQ(PlayToEnd(output, path), PlayOutcome::Ended);
    EXPECT_EQ(output.started, std::vector<std::string>{path});
    EXPECT_EQ(output.now, milliseconds(1000));
    EXPECT_EQ(output.stops, 1);
}

TEST_F(PlayToEndTest, APlayerThatNeverReportsTheEndIsCutOffAfterTheLengthAndOneSecond) {
    const std::string path =
        File("half-second.wav", WavBytes(With([](WavFormat& s) { s.dataBytes = 44100; })));
    output.playsFor.reset();
    EXPECT_EQ(PlayToEnd(output, path), PlayOutcome::CutOff);
    EXPECT_EQ(output.waitLimits, std::vector<milliseconds>{milliseconds(1500)});
    EXPECT_EQ(output.now, milliseconds(1500));
    EXPECT_EQ(output.stops, 1);
}

// Limits for the waits into the sound thread that must not run out: a thread that comes up and
// answers ends them at once, however busy the machine; only a fault reaches them.
constexpr SoundCallLimits kPatient{std::chrono::minutes(1), std::chrono::minutes(1)};
// A limit for a wait that must run out because the test holds the thread: short, so the test
// is quick, and certain to pass, since the thread cannot answer before the test lets it.
constexpr milliseconds kHeld(50);

// The audio system itself, on whatever this machine has: a file that cannot be played comes
// back as such, a playable one is played or found to have no device, and every call returns.
TEST_F(PlayToEndTest, TheAudioSystemKeepsTheGuards) {
    QtSoundOutput qt(MakeSoundEffectPlayer, kPatient);
    EXPECT_EQ(PlayToEnd(qt, File("broken.wav", kBroken)), PlayOutcome::NotPlayable);
    EXPECT_EQ(PlayToEnd(qt, QDir(dir.path()).filePath(QStringLiteral("missing.wav")).toStdString()),
              PlayOutcome::NotPlayable);
    const PlayOutcome shortSound =
        PlayToEnd(qt, File("short.wav", WavBytes(With([](WavFormat& s) { s.dataBytes = 8820; }))));
    EXPECT_NE(shortSound, PlayOutcome::NotPlayable);
    if (!qt.available()) {
        EXPECT_EQ(shortSound, PlayOutcome::NoDevice);
    }
}

// Qt Multimedia's player on the output's own thread: an error while loading ends the wait.
TEST_F(PlayToEndTest, TheAudioOutputEndsOnAnError) {
    QtSoundOutput qt(MakeSoundEffectPlayer, kPatient);
    ASSERT_TRUE(qt.start(File("broken.wav", kBroken)));
    EXPECT_TRUE(qt.waitForEnd(std::chrono::minutes(1)));
    qt.stop();
}

// What a player was asked to do, in order, and on which thread.
struct PlayerCalls {
    struct Call {
        std::string what;
        QThread* thread;
    };
    void Note(std::string what) {
        const std::lock_guard lock(mutex);
        calls.push_back({std::move(what), QThread::currentThread()});
    }
    std::vector<Call> Taken() {
        const std::lock_guard lock(mutex);
        return std::move(calls);
    }

    std::mutex mutex;
    std::vector<Call> calls;
};

// A player that notes every call and never reports an end, as on a machine whose audio system
// takes the sound and stays silent.
class RecordingPlayer : public SoundPlayer {
  public:
    explicit RecordingPlayer(std::shared_ptr<PlayerCalls> calls) : calls_(std::move(calls)) {}
    ~RecordingPlayer() override { calls_->Note("destroyed"); }
    void play(const std::string& path, std::function<void()>) override {
        calls_->Note("play " + path);
    }
    void stop() override { calls_->Note("stop"); }

  private:
    std::shared_ptr<PlayerCalls> calls_;
};

// A sound that never reports its end leaves the wait at its limit; stop() reaches the player on
// the thread it plays on, before the player goes there, and a stopped output starts again on a
// fresh player.
TEST_F(PlayToEndTest, TheAudioOutputStopsThePlayerOnItsOwnThread) {
    const auto calls = std::make_shared<PlayerCalls>();
    QtSoundOutput qt([calls] { return std::make_unique<RecordingPlayer>(calls); }, kPatient);
    const std::string half =
        File("half-second.wav", WavBytes(With([](WavFormat& s) { s.dataBytes = 44100; })));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(qt.start(half));
        EXPECT_FALSE(qt.waitForEnd(kHeld)) << "the player never reported an end";
        qt.stop(); // returns once the thread has ended
        const std::vector<PlayerCalls::Call> taken = calls->Taken();
        ASSERT_EQ(taken.size(), 3u);
        EXPECT_EQ(taken[0].what, "play " + half);
        EXPECT_EQ(taken[1].what, "stop");
        EXPECT_EQ(taken[2].what, "destroyed");
        EXPECT_NE(taken[0].thread, QCoreApplication::instance()->thread());
        EXPECT_EQ(taken[1].thread, taken[0].thread);
        EXPECT_EQ(taken[2].thread, taken[0].thread);
        // Stopped, there is no end left to wait for.
        EXPECT_FALSE(qt.waitForEnd(milliseconds(0)));
    }
}

// A player whose thread does not answer until the test lets it go: it hangs in play() or in
// stop(), as a stalled audio back end does. It notes when it is destroyed, and on which thread.
class Gate {
  public:
    void Wait() {
        std::unique_lock lock(mutex_);
        open_.wait(lock, [this] { return opened_; });
    }
    void Open() {
        {
            const std::lock_guard lock(mutex_);
            opened_ = true;
        }
        open_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable open_;
    bool opened_ = false;
};

struct StalledPlayerLog {
    Gate gate;
    std::atomic<bool> destroyed{false};
    std::atomic<bool> destroyedOnWindowThread{false};
    // The sound thread, noted as the player is made; it deletes itself once it has finished.
    std::mutex mutex;
    QPointer<QThread> thread;
};

class StalledPlayer : public SoundPlayer {
  public:
    StalledPlayer(std::shared_ptr<StalledPlayerLog> log, bool hangInPlay)
        : log_(std::move(log)), hangInPlay_(hangInPlay) {
        const std::lock_guard lock(log_->mutex);
        log_->thread = QThread::currentThread();
    }
    ~StalledPlayer() override {
        log_->destroyedOnWindowThread =
            QThread::currentThread() == QCoreApplication::instance()->thread();
        log_->destroyed = true;
    }
    void play(const std::string&, std::function<void()>) override {
        if (hangInPlay_) {
            log_->gate.Wait();
        }
    }
    void stop() override {
        if (!hangInPlay_) {
            log_->gate.Wait();
        }
    }

  private:
    std::shared_ptr<StalledPlayerLog> log_;
    bool hangInPlay_;
};

// An output on the stalled player that says there is an audio device.
class StalledOutput : public QtSoundOutput {
  public:
    StalledOutput(std::shared_ptr<StalledPlayerLog> log, bool hangInPlay, SoundCallLimits limits)
        : QtSoundOutput(
              [log, hangInPlay] { return std::make_unique<StalledPlayer>(log, hangInPlay); },
              limits) {}
    bool available() const override { return true; }
};

// Exit plays the farewell sound: a stalled audio system must not hold the program. The calls
// come back, and the sound thread, once it answers at last, finishes on its own and lets go of
// its player there. Only the waits the stalled player holds are short: the start of a player
// that stalls later must come through, however long the thread takes to come up.
TEST_F(PlayToEndTest, AStalledSoundThreadDoesNotHoldTheWindowThread) {
    const std::string half =
        File("half-second.wav", WavBytes(With([](WavFormat& s) { s.dataBytes = 44100; })));
    struct Case {
        const char* what;
        bool hangInPlay;
        SoundCallLimits limits;
        PlayOutcome outcome;
    };
    const Case cases[] = {
        {"the player never starts", true, {kHeld, kHeld}, PlayOutcome::NotPlayable},
        {"the player never reports the end and never stops",
         false,
         {kPatient.start, kHeld},
         PlayOutcome::CutOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto log = std::make_shared<StalledPlayerLog>();
        {
            StalledOutput output(log, c.hangInPlay, c.limits);
            EXPECT_EQ(PlayToEnd(output, half), c.outcome);
            output.stop(); // again: nothing is left to wait for
        }                  // the output goes while its thread still hangs
        EXPECT_FALSE(log->destroyed);
        log->gate.Open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return log->destroyed.load(); }, 60000));
        EXPECT_FALSE(log->destroyedOnWindowThread);
        // The thread that was left goes too, once it has finished.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const std::lock_guard lock(log->mutex);
                return log->thread.isNull();
            },
            60000));
    }
}

TEST(DriveBySound, TheBuildMakesAFewSecondsOfPlayableSound) {
    std::ifstream file(KV_DRIVEBY_WAV_PATH, std::ios::binary);
    ASSERT_TRUE(file) << KV_DRIVEBY_WAV_PATH;
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    const auto length = WavLength(bytes, bytes.size());
    ASSERT_TRUE(length.has_value());
    EXPECT_GE(*length, milliseconds(2000));
    EXPECT_LE(*length, milliseconds(6000));
    // Not silence: some sample in the second half of the file is loud.
    bool loud = false;
    for (std::size_t i = bytes.size() / 2; i + 1 < bytes.size() && !loud; i += 2) {
        const auto sample = static_cast<std::int16_t>(
            static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
        loud = sample > 8000 || sample < -8000;
    }
    EXPECT_TRUE(loud);
}

} // namespace
} // namespace kv::test
