// SPDX-License-Identifier: GPL-3.0-or-later
// Logs from drive recordings: the logger window and the quick log record a drive through the
// drive recording port, and the log rebuilt from the recording is the text they showed, title
// blocks, numbers and values alike; what the end of a recording says about a crash; the offer at
// start; the frames of a recording as records.

#include "fake_serial_port.h"
#include "form4_fixture.h"
#include "headless_receiver_host.h"
#include "link/frame_receiver.h"
#include "logging/drive_logs.h"
#include "logging/drive_recovery.h"
#include "logging/quick_log.h"
#include "temp_folder.h"
#include "test_frame.h"
#include "ui/adapters/drive_recording_port.h"

#include <fstream>
#include <sstream>

namespace kv::test {
namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A frame whose RPM byte and AFR differ with `n`, so each record shows which frame it took.
std::string FrameWire(int n) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    const int rpm = 10 + n % 200;
    const std::string rpmByte{kHex[rpm / 16], kHex[rpm % 16]};
    const std::string afr = "1" + std::to_string(n % 10) + "." + std::to_string(n % 7) + "0";
    return TestFrame().Set(40, rpmByte).Set(55, afr.substr(0, 4)).Wire();
}

// The logger window on fakes, with the console's receiving end and the drive recorder between
// the fake device and the receiver, the marks going to the recording.
class DriveRecordedLoggerTest : public Form4Test {
  protected:
    DriveRecordedLoggerTest() {
        drive.setReceiveHandler([this](char c) { receiver.ReceiveChar(c); });
        log.driveMarks = [this](std::string_view mark) { drive.Mark(mark); };
    }
    void ConnectDrive() {
        ASSERT_TRUE(drive.open(1));
        Connect();
    }
    // `count` frames, one every 45 ms of the timers' clock, so that the logger's 175 ms ticks
    // fall between different frames.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            device.feedReceived(FrameWire(frame++));
            timers.advance(45);
        }
    }
    // The recording as a crash leaves it right after a sync tick (the tick's own work, so
    // that the logger records nothing more meanwhile).
    DriveRecordingRead RecordingNow() {
        drive.Sync();
        return ReadDriveRecording(FileText(drive.RecordingPath()));
    }

    static DriveSettings RecordInto(const fs::path& folder) {
        DriveSettings settings;
        settings.folder = folder;
        return settings;
    }

    testing::TempFolder folder;
    FakeSerialPort device;
    DriveRecordingPort drive{device, RecordInto(folder.path()), timers, dialogs};
    HeadlessReceiverHost host{state};
    FrameReceiver receiver{state, host};
    int frame = 0;
};

TEST_F(DriveRecordedLoggerTest, TheRebuiltLogIsTheLoggersTextRecordForRecord) {
    Open();
    ConnectDrive();
    Frames(5);
    form->ONoff_Click(); // LOG Start
    Frames(30);
    form->ONoff_Click(); // LOG OFF
    Frames(10);
    clock.set(DateTime{2024, 5, 17, 9, 31, 2});
    form->ONoff_Click(); // a second start: a second title block, numbers go on
    Frames(25);
    ASSERT_GT(RecordNumbers(Text()).size(), 12u);

    const DriveRecordingRead recording = RecordingNow();
    const RebuiltLog rebuilt = RebuildDriveLog(recording);
    EXPECT_FALSE(rebuilt.quickLog);
    EXPECT_EQ(rebuilt.text, Text());
    EXPECT_EQ(rebuilt.records, static_cast<int>(RecordNumbers(Text()).size()));
    const DriveEnding ending = SummariseDriveEnding(recording);
    EXPECT_TRUE(ending.loggerRecording);
    EXPECT_TRUE(OffersRecovery(ending)) << "killed while the logger records";
}

TEST_F(DriveRecordedLoggerTest, ALogRecordingAcrossANewConnectionIsWholeInTheNewRecording) {
    // As the program wires it: a new recording starts with the logger's text while it records.
    drive.SetCarryOver([this] {
        return logger.LoggerRecording
                   ? std::vector<std::string>{FormatDriveMark(DriveMarkKind::LogText, Text())}
                   : std::vector<std::string>{};
    });
    Open();
    ConnectDrive();
    form->ONoff_Click();
    Frames(12);
    const fs::path first = drive.RecordingPath();
    drive.close(); // the watchdog gave the link up; the logger records on
    Frames(3);
    ASSERT_TRUE(drive.open(1));
    ASSERT_NE(drive.RecordingPath(), first);
    Frames(12);
    const DriveRecordingRead second = RecordingNow();
    EXPECT_EQ(RebuildDriveLog(second).text, Text());
    EXPECT_EQ(RebuildDriveLog(second).records, static_cast<int>(RecordNumbers(Text()).size()));
    EXPECT_TRUE(OffersRecovery(SummariseDriveEnding(second)));

    form->clear_Click(); // an empty text carried over still says the logger records
    drive.close();
    ASSERT_TRUE(drive.open(1));
    Frames(6);
    EXPECT_EQ(RebuildDriveLog(RecordingNow()).text, Text());
    EXPECT_TRUE(OffersRecovery(SummariseDriveEnding(RecordingNow())));
}

TEST_F(DriveRecordedLoggerTest, ClearLogStartsTheRebuiltTextAgainAndSaveLogIsMarked) {
    Open();
    ConnectDrive();
    form->ONoff_Click();
    Frames(12);
    form->clear_Click(); // recording goes on into an empty text, numbered from 1
    Frames(12);
    EXPECT_EQ(RebuildDriveLog(RecordingNow()).text, Text());

    dialogs.answerFile((folder.path() / "run.KVL").string());
    form->save_Click();
    EXPECT_FALSE(OffersRecovery(SummariseDriveEnding(RecordingNow())))
        << "saved, and nothing recorded since";
    Frames(5);
    EXPECT_TRUE(OffersRecovery(SummariseDriveEnding(RecordingNow())))
        << "records came after the save";
}

TEST_F(DriveRecordedLoggerTest, TheQuickLogIsRebuiltWhenTheLoggerRecordedNothing) {
    ConnectDrive();
    Frames(3);
    ToggleQuickLog(state, log, clock.now());
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        AppendQuickLogRecord(state, log); // the display tick after the frame
    }
    const RebuiltLog rebuilt = RebuildDriveLog(RecordingNow());
    EXPECT_TRUE(rebuilt.quickLog);
    EXPECT_EQ(rebuilt.records, 20);
    EXPECT_EQ(rebuilt.text, log.text);

    ToggleQuickLog(state, log, clock.now()); // stopped: nothing to offer
    EXPECT_FALSE(OffersRecovery(SummariseDriveEnding(RecordingNow())));
}

// --- the end of a drive ---

std::string Recording(std::initializer_list<std::string_view> marks) {
    std::string text = "# korvadyne link recording, started 2026-12-13 10:00:00 UTC\n"
                       "# 1 port 1 opened\n";
    std::int64_t ms = 2;
    for (std::string_view mark : marks) {
        if (mark == "port closed") {
            text += "# " + std::to_string(ms++) + " port closed\n";
        } else {
            text += "# " + std::to_string(ms++) + " mark " + std::string(mark) + "\n";
        }
    }
    return text;
}

TEST(DriveEnding, ARecoveryIsOfferedOnlyForAnUnsavedLogRecordingAtACrash) {
    const struct {
        const char* what;
        std::string recording;
        bool offered;
    } cases[] = {
        {"the logger recording", Recording({"log-clear", "log-start x", "log-record 1"}), true},
        {"a clean exit", Recording({"log-start x", "log-record 1", "exit"}), false},
        {"the logger stopped", Recording({"log-start x", "log-record 1", "log-stop"}), false},
        {"started without a record yet", Recording({"log-start x"}), false},
        {"saved, nothing since", Recording({"log-start x", "log-record 1", "log-saved"}), false},
        {"saved, then more records",
         Recording({"log-start x", "log-record 1", "log-saved", "log-record 2"}), true},
        {"the quick log recording", Recording({"quick-start x", "quick-record 1"}), true},
        {"the quick log stopped", Recording({"quick-start x", "quick-record 1", "quick-stop"}),
         false},
        {"the link closed, which stops the quick log",
         Recording({"quick-start x", "quick-record 1", "port closed"}), false},
        {"the link closed, the logger records on",
         Recording({"log-start x", "log-record 1", "port closed"}), true},
        {"offered before and opened", Recording({"log-start x", "log-record 1", "recovered"}),
         false},
        {"offered before and declined", Recording({"log-start x", "log-record 1", "declined"}),
         false},
        {"nothing done with the logs", Recording({}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OffersRecovery(SummariseDriveEnding(ReadDriveRecording(c.recording))), c.offered)
            << c.what;
    }
}

// --- the offer at start ---

class DriveRecoveryTest : public ::testing::Test {
  protected:
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::string Crashed() {
        std::string text = Recording({"log-clear", "log-start \\x0D\\x0A\\x09T\\x0D\\x0A"});
        text += FormatLinkChunkLine(10, LinkDirection::Received, FrameWire(1));
        text += "# 11 mark log-record 1\n";
        text += FormatLinkChunkLine(12, LinkDirection::Received, FrameWire(2));
        text += "# 13 mark log-record 2\n";
        text += "14 rx \\x01000"; // torn by the crash
        return text;
    }

    testing::TempFolder folder;
    FakeDialogs dialogs;
    std::vector<std::string> opened;
    std::function<void(std::string)> open = [this](std::string log) { opened.push_back(log); };
};

TEST_F(DriveRecoveryTest, TheNewestCrashedDriveIsOfferedOnceAndYesOpensItsLog) {
    Write("2026-12-12_10-00-00Z.kvlink", Crashed()); // older: not looked at
    Write("2026-12-13_10-00-00Z.kvlink", Crashed());
    const auto recovery = FindDriveToRecover(folder.path());
    ASSERT_TRUE(recovery.has_value());
    EXPECT_EQ(recovery->recording.filename(), "2026-12-13_10-00-00Z.kvlink");
    EXPECT_EQ(recovery->log.records, 2);
    EXPECT_NE(recovery->question.find("2026-12-13_10-00-00Z"), std::string::npos);

    dialogs.answerQuestion(true);
    OfferDriveRecovery(*recovery, dialogs, open);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], recovery->log.text);
    EXPECT_EQ(RecordNumbers(opened[0]), (std::vector<int>{1, 2}));
    EXPECT_TRUE(opened[0].starts_with("\r\n\tT\r\n# 1\t"));

    const std::string after = FileText(recovery->recording);
    EXPECT_TRUE(after.ends_with("14 rx \\x01000\n# 0 mark recovered\n"))
        << "the torn line is ended and the answer stands on a line of its own";
    EXPECT_FALSE(FindDriveToRecover(folder.path()).has_value()) << "offered once";
}

TEST_F(DriveRecoveryTest, NoKeepsTheRecordingAndOpensNothing) {
    Write("2026-12-13_10-00-00Z.kvlink", Crashed());
    const auto recovery = FindDriveToRecover(folder.path());
    ASSERT_TRUE(recovery.has_value());
    OfferDriveRecovery(*recovery, dialogs, open); // the fake answers No
    EXPECT_EQ(dialogs.questions().size(), 1u);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(fs::exists(recovery->recording));
    EXPECT_FALSE(FindDriveToRecover(folder.path()).has_value());
}

TEST_F(DriveRecoveryTest, NothingIsOfferedWithoutRecordingsOrForACleanEnd) {
    EXPECT_FALSE(FindDriveToRecover(folder.path() / "missing").has_value());
    Write("2026-12-13_10-00-00Z.kvlink", Crashed() + "\n# 20 mark exit\n");
    EXPECT_FALSE(FindDriveToRecover(folder.path()).has_value());
}

// --- frames as records ---

TEST(DriveFramesAsLog, EveryFrameOrOneRecordEveryInterval) {
    std::string text = "# korvadyne link recording, started 2026-12-13 10:00:00 UTC\n";
    std::vector<std::string> rpm; // the RPM text of each frame, decoded as the console does
    for (int n = 0; n < 10; ++n) {
        const std::string wire = FrameWire(n);
        // Frames every 100 ms from 1000 ms, each split over two chunks.
        text += FormatLinkChunkLine(1000 + 100 * n, LinkDirection::Received, wire.substr(0, 30));
        text += FormatLinkChunkLine(1000 + 100 * n + 20, LinkDirection::Received, wire.substr(30));
        LiveValues live;
        DecodeDataFrame(wire.substr(1), live);
        rpm.push_back(live.RpmText);
    }
    text += "5000 rx \\x01\n"; // seconds of silence, then a new frame begins
    const DriveRecordingRead recording = ReadDriveRecording(text);

    const RebuiltLog every = DriveFramesAsLog(recording, 0);
    EXPECT_EQ(every.records, 10);
    EXPECT_EQ(RecordNumbers(every.text).size(), 10u);
    std::size_t position = 0;
    for (int n = 0; n < 10; ++n) {
        const LogRecordMatch record = NextLogRecord(every.text, position);
        position = record.position;
        EXPECT_EQ(LogRecordField(record.line, 0), "\t" + rpm[static_cast<std::size_t>(n)]) << n;
    }

    // One record each 250 ms after the first frame ended (at 1020 ms): at 1270 the frame of
    // 1220 is the last decoded, at 1520 that of 1420, ...; the last frame (1920) again until
    // a second of silence, nothing after it.
    const RebuiltLog sampled = DriveFramesAsLog(recording, 250);
    EXPECT_EQ(sampled.records, 7) << sampled.text;
    position = 0;
    for (int n : {2, 4, 7, 9, 9, 9, 9}) {
        const LogRecordMatch record = NextLogRecord(sampled.text, position);
        position = record.position;
        EXPECT_EQ(LogRecordField(record.line, 0), "\t" + rpm[static_cast<std::size_t>(n)]) << n;
    }
}

} // namespace
} // namespace kv::test
