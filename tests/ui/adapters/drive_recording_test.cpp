// SPDX-License-Identifier: GPL-3.0-or-later
// The drive recorder's pure parts (marks, reading a recording, file names, retention, the
// settings file) and the recording port on a fake serial port and fake timers: one file per
// connection, written at the sync tick, marks after the link closed, a failure reported once.

#include "fake_dialogs.h"
#include "fake_serial_port.h"
#include "fake_timers.h"
#include "temp_folder.h"
#include "ui/adapters/drive_recording_files.h"
#include "ui/adapters/drive_recording_port.h"
#include "ui/adapters/drive_recording_reader.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace kv {
namespace {

namespace fs = std::filesystem;

// Reads the file in binary mode, so CR and bytes above 0x7F come back exactly as written. A file
// that cannot be opened yields an empty string rather than throwing.
std::string FileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// --- marks and reading ---

TEST(DriveMarks, EveryKindReadsBackWithItsNumberOrTitleBlock) {
    // The header mixes CR LF pairs, tabs, a backslash and a byte above 0x7F. The round trip below
    // therefore covers every character a mark must escape to stay on one line.
    const std::string header = "\r\n\tKorvadyne DATA Logger\t09:30:15 am   Friday, May 17, 2024\r\n"
                               "\r\n LOG\tRPM\t\\ \xB0 \r\n";
    // Each case gives the mark kind, the argument handed to FormatDriveMark, and what
    // ParseDriveComment must return. The two record kinds return their argument as a number with
    // no bytes. The start and text kinds return the argument as bytes. All other kinds carry
    // neither.
    const struct {
        DriveMarkKind kind;
        std::string arg;
        int number;
        std::string bytes;
    } cases[] = {
        {DriveMarkKind::LogStart, header, 0, header},
        {DriveMarkKind::QuickStart, header, 0, header},
        {DriveMarkKind::LogText, header + "# 1\t2500\t'\r\n", 0, header + "# 1\t2500\t'\r\n"},
        {DriveMarkKind::LogText, "", 0, ""},
        {DriveMarkKind::LogRecord, "500", 500, ""},
        {DriveMarkKind::QuickRecord, "1", 1, ""},
        {DriveMarkKind::LogStop, "", 0, ""},
        {DriveMarkKind::LogClear, "", 0, ""},
        {DriveMarkKind::LogSaved, "", 0, ""},
        {DriveMarkKind::QuickStop, "", 0, ""},
        {DriveMarkKind::Exit, "", 0, ""},
        {DriveMarkKind::Recovered, "", 0, ""},
        {DriveMarkKind::Declined, "", 0, ""},
    };
    // Each line gets the "# 1234 " prefix a recorder writes, so every parsed entry must report ms
    // 1234. The first check holds that a formatted mark contains no LF even when its argument
    // does.
    for (const auto& c : cases) {
        const std::string line = "# 1234 " + FormatDriveMark(c.kind, c.arg);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        const auto entry = ParseDriveComment(line);
        ASSERT_TRUE(entry.has_value()) << line;
        EXPECT_EQ(entry->kind, DriveEntry::Kind::Mark);
        EXPECT_EQ(entry->mark, c.kind) << line;
        EXPECT_EQ(entry->ms, 1234);
        EXPECT_EQ(entry->number, c.number) << line;
        EXPECT_EQ(entry->bytes, c.bytes) << line;
    }
}

// ParseDriveComment must reject each of these: a session header, a write failure, a record mark
// with no number, with trailing text or with a longer name, an unknown mark, a time that is not a
// number, extra words after a mark, and a bad escape.
TEST(DriveMarks, CommentsThatAreNoMarksAreNoEntries) {
    for (const char* line :
         {"# korvadyne link recording, started 2026-12-13 02:50:00 UTC", "# 12 write failed",
          "# 12 mark log-record", "# 12 mark log-record x", "# 12 mark log-recordx 3",
          "# 12 mark unknown", "# x mark exit", "# 12 mark exit now", "# 12 mark log-start \\q"}) {
        EXPECT_FALSE(ParseDriveComment(line).has_value()) << line;
    }
    // Port lines become entries only when they say opened or closed. A failed open gives no entry,
    // and a trailing CR from CRLF text is accepted.
    EXPECT_EQ(ParseDriveComment("# 7 port 3 opened")->kind, DriveEntry::Kind::PortOpened);
    EXPECT_FALSE(ParseDriveComment("# 7 port 3 not opened").has_value());
    EXPECT_EQ(ParseDriveComment("# 9 port closed\r")->kind, DriveEntry::Kind::PortClosed);
}

// The damaged escape line is counted and skipped, and the blank line is skipped without being
// counted. The last line has no LF, so it is dropped as torn. That leaves six entries: session,
// opened, sent, received, mark, received.
TEST(DriveRecordingReader, KeepsWholeLinesDropsATornEndAndSkipsDamagedLines) {
    const std::string text = "# korvadyne link recording, started 2026-12-13 02:50:00 UTC\n"
                             "# 5 port 1 opened\n"
                             "6 tx *\n"
                             "10 rx \\x01AB\n"
                             "11 rx garbage\\q\n" // damaged
                             "# 12 mark log-record 1\n"
                             "\n"
                             "20 rx CD\\x04\n"
                             "25 rx EF"; // torn: no LF
    const DriveRecordingRead read = ReadDriveRecording(text);
    EXPECT_TRUE(read.tornEnd);
    EXPECT_EQ(read.damagedLines, 1u);
    ASSERT_EQ(read.entries.size(), 6u);
    EXPECT_EQ(read.entries[0].kind, DriveEntry::Kind::SessionStart);
    EXPECT_EQ(read.entries[1].kind, DriveEntry::Kind::PortOpened);
    EXPECT_EQ(read.entries[2].kind, DriveEntry::Kind::Sent);
    EXPECT_EQ(read.entries[3].bytes, "\x01"
                                     "AB");
    EXPECT_EQ(read.entries[4].number, 1);
    EXPECT_EQ(read.entries[5].bytes, "CD\x04");
    // endMs comes from the last whole line (20), not from the torn one (25).
    EXPECT_EQ(read.endMs, 20);
}

// Trace: "100 rx a" keeps 100, and "90 rx b" would run backwards, so it is held at 100. Session
// B's start entry takes the end of session A (100), so "5 rx c" becomes 100 + 5 = 105. The
// 17-digit time is counted as damaged and dropped.
TEST(DriveRecordingReader, TimesOfALaterSessionGoOnAndNeverRunBackwards) {
    const std::string text = "# korvadyne link recording, started A\n"
                             "100 rx a\n"
                             "90 rx b\n" // a damaged clock: kept at 100
                             "# korvadyne link recording, started B\n"
                             "5 rx c\n"
                             "99999999999999999 rx d\n"; // beyond any recording: damaged
    const DriveRecordingRead read = ReadDriveRecording(text);
    ASSERT_EQ(read.entries.size(), 5u);
    EXPECT_EQ(read.entries[1].ms, 100);
    EXPECT_EQ(read.entries[2].ms, 100);
    EXPECT_EQ(read.entries[3].ms, 100); // the second session starts where the first ended
    EXPECT_EQ(read.entries[4].ms, 105);
    EXPECT_EQ(read.damagedLines, 1u);
}

// --- files ---

TEST(DriveRecordingFiles, NamesFollowTheStartTimeInUtc) {
    // tm_year counts from 1900 and tm_mon from zero, as std::tm defines them, so the expected name
    // shows the month one above tm_mon.
    std::tm utc{};
    utc.tm_year = 2026 - 1900;
    utc.tm_mon = 11;
    utc.tm_mday = 3;
    utc.tm_hour = 8;
    utc.tm_min = 5;
    utc.tm_sec = 9;
    EXPECT_EQ(DriveRecordingFileName(utc), "2026-12-03_08-05-09Z.kvlink");
    // A count as the second argument adds "-N" before the extension. The port test below gets this
    // suffix when a second connection opens within the same second.
    EXPECT_EQ(DriveRecordingFileName(utc, 2), "2026-12-03_08-05-09Z-2.kvlink");
}

// Age is checked first: any recording older than maxAgeDays goes, however small. If the total
// still exceeds maxTotalBytes, recordings go in name order until it fits. The keep name is never
// removed, and names that are not .kvlink are ignored. Trace for "age first, then size": a is 100
// days old and goes; b + c = 160 > 100, so b goes first by name, leaving 80.
TEST(DriveRecordingFiles, OldestGoFirstToStayWithinAgeAndSize) {
    constexpr std::int64_t kDay = 86400;
    constexpr std::int64_t now = 1000 * kDay;
    DriveSettings settings;
    settings.maxTotalBytes = 100;
    settings.maxAgeDays = 90;
    const struct {
        const char* what;
        std::vector<DriveFileInfo> files;
        std::string keep;
        std::vector<std::string> removed;
    } cases[] = {
        {"within both", {{"a.kvlink", 50, now}, {"b.kvlink", 50, now}}, "", {}},
        {"too large: the oldest by name go",
         {{"c.kvlink", 40, now}, {"a.kvlink", 40, now}, {"b.kvlink", 40, now}},
         "",
         {"a.kvlink"}},
        {"too old, however small",
         {{"a.kvlink", 1, now - 91 * kDay}, {"b.kvlink", 1, now - 89 * kDay}},
         "",
         {"a.kvlink"}},
        {"the recording being written stays",
         {{"a.kvlink", 200, now - 200 * kDay}, {"b.kvlink", 10, now}},
         "a.kvlink",
         {}},
        {"other files are not recordings", {{"notes.txt", 500, 0}}, "", {}},
        {"age first, then size",
         {{"a.kvlink", 10, now - 100 * kDay}, {"b.kvlink", 80, now}, {"c.kvlink", 80, now}},
         "",
         {"a.kvlink", "b.kvlink"}},
    };
    for (const auto& c : cases) {
        // In the "being written" case nothing is removed, although the kept file alone is above
        // both limits.
        EXPECT_EQ(DriveRecordingsToRemove(c.files, settings, now, c.keep), c.removed) << c.what;
    }
}

// The three arguments are the state folder, config folder and home. When the state or config value
// is unset, empty or relative, the path falls back to .local/state or .config under home. With no
// home either, both paths come back empty.
TEST(DriveRecordingFiles, FoldersFollowTheXdgRules) {
    const struct {
        const char* state;
        const char* config;
        const char* home;
        const char* drives;
        const char* settings;
    } cases[] = {
        {nullptr, nullptr, "/home/t", "/home/t/.local/state/korvadyne/drives",
         "/home/t/.config/korvadyne/drive-recording.ini"},
        {"/s", "/c", "/home/t", "/s/korvadyne/drives", "/c/korvadyne/drive-recording.ini"},
        {"relative", "", "/home/t", "/home/t/.local/state/korvadyne/drives",
         "/home/t/.config/korvadyne/drive-recording.ini"},
        {nullptr, nullptr, nullptr, "", ""},
    };
    for (const auto& c : cases) {
        const DriveFolders folders = DriveFoldersFor(c.state, c.config, c.home);
        EXPECT_EQ(folders.drives.string(), c.drives);
        EXPECT_EQ(folders.settingsFile.string(), c.settings);
    }
}

TEST(DriveRecordingFiles, SettingsFileChangesWhatItNamesAndReportsWhatItCannotRead) {
    DriveSettings defaults;
    defaults.folder = "/state/drives";
    const DriveSettingsRead read = ParseDriveSettings("# mine\n"
                                                      "[drive-recording]\n"
                                                      "enabled = no\r\n"
                                                      "folder = ~/drives\n"
                                                      "max-total-mb = 20\n"
                                                      "max-age-days = 0\n"
                                                      "colour = red\n"
                                                      "nonsense\n",
                                                      defaults, "/home/t");
    EXPECT_FALSE(read.settings.enabled);
    EXPECT_EQ(read.settings.folder, fs::path("/home/t/drives"));
    EXPECT_EQ(read.settings.maxTotalBytes, 20u * 1024u * 1024u);
    EXPECT_EQ(read.settings.maxAgeDays, kDefaultDriveAgeDays); // 0 is refused
    ASSERT_EQ(read.problems.size(), 3u);
    EXPECT_EQ(read.problems[0], "line 6: max-age-days is a whole number above 0");
    EXPECT_EQ(read.problems[1], "line 7: unknown setting \"colour\"");
    EXPECT_EQ(read.problems[2], "line 8: a setting reads \"key = value\"");

    // FormatDriveSettings output must parse back with no problems and the same values, even with
    // empty defaults and another home.
    DriveSettings mine;
    mine.enabled = false;
    mine.folder = "/x/y";
    mine.maxTotalBytes = 5u * 1024u * 1024u;
    mine.maxAgeDays = 7;
    const DriveSettingsRead back = ParseDriveSettings(FormatDriveSettings(mine), {}, "/h");
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(back.settings.enabled, mine.enabled);
    EXPECT_EQ(back.settings.folder, mine.folder);
    EXPECT_EQ(back.settings.maxTotalBytes, mine.maxTotalBytes);
    EXPECT_EQ(back.settings.maxAgeDays, mine.maxAgeDays);
}

// --- the recording port ---

class DriveRecordingPortTest : public ::testing::Test {
  protected:
    // The drives subfolder does not exist yet in the fresh temp folder. The first test relies on
    // open creating it.
    DriveRecordingPortTest() { settings.folder = folder.path() / "drives"; }
    // Fake clock: every field but year, day and second is zero, so all opens in one test share one
    // second unless `second` changes. This is why a second connection gets the "-2" name.
    std::tm Utc() {
        std::tm utc{};
        utc.tm_year = 2026 - 1900;
        utc.tm_mday = 1;
        utc.tm_sec = second;
        return utc;
    }
    // The tests compare these names in byte order, where "-2.kvlink" sorts before ".kvlink".
    std::vector<std::string> Recordings() {
        std::vector<std::string> names;
        for (const DriveFileInfo& file : ListDriveRecordings(settings.folder)) {
            names.push_back(file.name);
        }
        return names;
    }
    std::string Recording(const std::string& name) { return FileText(settings.folder / name); }

    testing::TempFolder folder;
    DriveSettings settings;
    FakeSerialPort device;
    FakeTimerFactory timers;
    FakeDialogs dialogs;
    int second = 0;
};

// Open writes the session line at once. The opened, sent and received lines stay buffered until
// the fake timers reach kDriveSyncIntervalMs, while received bytes reach the handler immediately.
// The five bytes arrive in one feed, so they form a single received entry.
TEST_F(DriveRecordingPortTest, EachConnectionIsAFileThatReachesTheDiskAtTheSyncTick) {
    DriveRecordingPort drive(device, settings, timers, dialogs, [this] { return Utc(); });
    std::string got;
    drive.setReceiveHandler([&](char c) { got += c; });
    ASSERT_TRUE(drive.open(1));
    drive.write("*");
    device.feedReceived("\x01"
                        "ABC\x04");
    EXPECT_EQ(got, "\x01"
                   "ABC\x04")
        << "the bytes go on to the console";
    const std::vector<std::string> names = Recordings();
    ASSERT_EQ(names, std::vector<std::string>{"2026-01-01_00-00-00Z.kvlink"});
    EXPECT_EQ(ReadDriveRecording(Recording(names[0])).entries.size(), 1u)
        << "only the session line is written before the sync tick";

    timers.advance(kDriveSyncIntervalMs);
    DriveRecordingRead read = ReadDriveRecording(Recording(names[0]));
    ASSERT_EQ(read.entries.size(), 4u);
    EXPECT_EQ(read.entries[1].kind, DriveEntry::Kind::PortOpened);
    EXPECT_EQ(read.entries[2].kind, DriveEntry::Kind::Sent);
    EXPECT_EQ(read.entries[3].bytes, "\x01"
                                     "ABC\x04");
    EXPECT_FALSE(read.tornEnd);

    // Closed: the marks still go to this drive at once; the next connection is a new file.
    drive.close();
    // After close nothing waits for a tick: the closed line and this mark are on disk before the
    // next read.
    drive.Mark(FormatDriveMark(DriveMarkKind::LogSaved));
    read = ReadDriveRecording(Recording(names[0]));
    ASSERT_EQ(read.entries.size(), 6u);
    EXPECT_EQ(read.entries[4].kind, DriveEntry::Kind::PortClosed);
    EXPECT_EQ(read.entries[5].mark, DriveMarkKind::LogSaved);
    // Reopening in the same fake second takes the "-2" name, and RecordingPath follows the new
    // file.
    ASSERT_TRUE(drive.open(2));
    EXPECT_EQ(Recordings(), (std::vector<std::string>{"2026-01-01_00-00-00Z-2.kvlink",
                                                      "2026-01-01_00-00-00Z.kvlink"}));
    EXPECT_EQ(drive.RecordingPath().filename(), "2026-01-01_00-00-00Z-2.kvlink");
    EXPECT_TRUE(dialogs.messages().empty());
}

// Retention runs when a connection opens. The two old files hold 1200 bytes, over the 1000-byte
// total, so the first by name is removed; the second and the new recording remain.
TEST_F(DriveRecordingPortTest, OldRecordingsGoWhenANewConnectionStarts) {
    settings.maxTotalBytes = 1000;
    fs::create_directories(settings.folder);
    for (const char* name : {"2025-01-01_00-00-00Z.kvlink", "2025-06-01_00-00-00Z.kvlink"}) {
        std::ofstream(settings.folder / name) << std::string(600, 'x');
    }
    DriveRecordingPort drive(device, settings, timers, dialogs, [this] { return Utc(); });
    ASSERT_TRUE(drive.open(1));
    EXPECT_EQ(Recordings(), (std::vector<std::string>{"2025-06-01_00-00-00Z.kvlink",
                                                      "2026-01-01_00-00-00Z.kvlink"}));
}

// A regular file holds the folder's name, so no recording can be created. Open still succeeds and
// bytes still pass. Across both opens only one box appears, and Stopped stays true.
TEST_F(DriveRecordingPortTest, AFolderThatCannotBeWrittenStopsRecordingWithOneBox) {
    // The folder's name is taken by a file: no recording can be made there.
    std::ofstream(settings.folder) << "not a folder";
    DriveRecordingPort drive(device, settings, timers, dialogs, [this] { return Utc(); });
    std::string got;
    drive.setReceiveHandler([&](char c) { got += c; });
    ASSERT_TRUE(drive.open(1));
    device.feedReceived("xy");
    drive.close();
    ASSERT_TRUE(drive.open(1));
    EXPECT_EQ(got, "xy") << "the link goes on";
    EXPECT_TRUE(drive.Stopped());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].text.find("Recording the drive stopped"), std::string::npos);
}

// With a 200-byte total, the 600 received bytes plus their line text cannot all be recorded.
// Recording stops with one "largest size" box, all 600 bytes still reach the handler, and the file
// stays at or under 200 bytes.
TEST_F(DriveRecordingPortTest, ARecordingThatCannotGrowStopsWithOneBoxAndTheLinkGoesOn) {
    settings.maxTotalBytes = 200; // a recording never grows past the total
    DriveRecordingPort drive(device, settings, timers, dialogs, [this] { return Utc(); });
    std::string got;
    drive.setReceiveHandler([&](char c) { got += c; });
    ASSERT_TRUE(drive.open(1));
    for (int i = 0; i < 20; ++i) {
        device.feedReceived(std::string(30, 'a'));
        timers.advance(kDriveSyncIntervalMs);
    }
    EXPECT_EQ(got.size(), 600u) << "the link goes on";
    EXPECT_TRUE(drive.Stopped());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].text.find("largest size"), std::string::npos);
    // RecordingPath may be empty once recording has stopped. In that case the only listed
    // recording is measured instead.
    EXPECT_LE(fs::file_size(drive.RecordingPath().empty() ? settings.folder / Recordings()[0]
                                                          : drive.RecordingPath()),
              200u);
}

} // namespace
} // namespace kv
