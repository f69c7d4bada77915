// SPDX-License-Identifier: GPL-3.0-or-later
// The link recording: its text format, the recording serial port, the replay plan of the
// simulator, and the console's --record-link option.

#include "app/command_line.h"
#include "core/text_file.h"
#include "fake_dialogs.h"
#include "fake_serial_port.h"
#include "sim/replay.h"
#include "temp_folder.h"
#include "ui/adapters/recording_serial_port.h"
#include "ui/adapters/recording_serial_port_format.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kv {
namespace {

using testing::TempFolder;

// Covers all 256 byte values, a trailing blank, a lone blank and no bytes at all. Each line must
// end in exactly one LF with no other CR or LF and no raw blank before it, and must parse back to
// the same time, direction and bytes.
TEST(LinkRecordingFormat, EveryByteComesBackAndTheLineStaysReadable) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    for (const std::string& bytes : {all, std::string("a "), std::string(" "), std::string()}) {
        const std::string line = FormatLinkChunkLine(1540, LinkDirection::Received, bytes);
        ASSERT_EQ(line.back(), '\n');
        EXPECT_EQ(line.find_first_of("\r\n"), line.size() - 1);
        EXPECT_NE(line[line.size() - 2], ' ') << "a blank at the end of a line is escaped";
        const LinkRecordingLine parsed = ParseLinkRecordingLine(line.substr(0, line.size() - 1));
        EXPECT_EQ(parsed.kind, LinkRecordingLine::Kind::Chunk);
        EXPECT_EQ(parsed.ms, 1540);
        EXPECT_EQ(parsed.direction, LinkDirection::Received);
        EXPECT_EQ(parsed.bytes, bytes);
    }
    // Worked example: Sent is "tx" and byte 0x01 becomes \x01. The backslash doubles, 0xB0 becomes
    // \xB0, and only the final blank becomes \x20, while inner blanks stay literal. The C++
    // literal is split after \x01 so the "3" is not read as another hex digit.
    EXPECT_EQ(FormatLinkChunkLine(7, LinkDirection::Sent,
                                  "\x01"
                                  "3 VIEW \\\xB0 "),
              "7 tx \\x013 VIEW \\\\\\xB0\\x20\n");
}

// Blank, comment and session-header lines are readable, and a trailing CR or an empty chunk is
// accepted. Each of these is Invalid: a missing or negative time, an unknown direction, no blank
// after the direction, a bad escape letter, a short hex escape, a raw tab, and a time too large
// for 64 bits.
TEST(LinkRecordingFormat, LinesItCannotReadSayWhy) {
    struct Case {
        std::string line;
        LinkRecordingLine::Kind kind;
    };
    const std::vector<Case> cases = {
        {"", LinkRecordingLine::Kind::Blank},
        {"# 12 port 1 opened", LinkRecordingLine::Kind::Comment},
        {"# korvadyne link recording, started 2026-12-13 02:50:00 UTC",
         LinkRecordingLine::Kind::SessionStart},
        {"12 rx abc\r", LinkRecordingLine::Kind::Chunk},
        {"12 tx", LinkRecordingLine::Kind::Chunk},
        {"rx abc", LinkRecordingLine::Kind::Invalid},
        {"-5 rx abc", LinkRecordingLine::Kind::Invalid},
        {"12 up abc", LinkRecordingLine::Kind::Invalid},
        {"12 rxabc", LinkRecordingLine::Kind::Invalid},
        {"12 rx a\\qb", LinkRecordingLine::Kind::Invalid},
        {"12 rx a\\x4", LinkRecordingLine::Kind::Invalid},
        {"12 rx a\tb", LinkRecordingLine::Kind::Invalid},
        {"99999999999999999999 rx a", LinkRecordingLine::Kind::Invalid},
    };
    for (const Case& c : cases) {
        const LinkRecordingLine parsed = ParseLinkRecordingLine(c.line);
        EXPECT_EQ(parsed.kind, c.kind) << c.line;
        // error is empty exactly when the kind is not Invalid.
        EXPECT_EQ(parsed.error.empty(), c.kind != LinkRecordingLine::Kind::Invalid) << c.line;
    }
}

// A recording port over the fake port, with a clock the test moves.
struct RecordedLink {
    // Member order matters. ms, device and dialogs are built before recorder and port, which use
    // them. The recorder's clock reads ms at each event, so a test sets ms before every step.
    explicit RecordedLink(const std::filesystem::path& path,
                          std::uint64_t maxBytes = kLinkRecordingMaxBytes)
        : recorder(
              path, [this] { return ms; }, "2026-12-13 02:50:00 UTC", maxBytes) {
        // Bytes the port passes on collect here for comparison with what the device sent.
        port.setReceiveHandler([this](char c) { received += c; });
    }
    std::int64_t ms = 0;
    FakeSerialPort device;
    FakeDialogs dialogs;
    LinkRecorder recorder;
    RecordingSerialPort port{device, recorder, dialogs};
    std::string received;
};

// Trace: the two feeds at 1540 share one line, and the \x04 at 1541 starts a new one. The trailing
// blank of "30A5 " is escaped as \x20. After injectError the write fails, yet its tx line is kept
// before "write failed". A second run appends a fresh session whose failed open is recorded as
// "not opened".
TEST(RecordingSerialPort, RecordsBothDirectionsWithTheirTimesAndPassesEverythingOn) {
    TempFolder folder;
    const auto file = folder / "car.kvlink";
    {
        RecordedLink link(file);
        link.ms = 1520;
        ASSERT_TRUE(link.port.open(1));
        EXPECT_TRUE(link.port.isOpen());
        EXPECT_EQ(link.port.portNumber(), 1);
        link.ms = 1521;
        EXPECT_TRUE(link.port.write("*"));
        link.ms = 1540;
        link.device.feedReceived("\x01"
                                 "30A");
        link.device.feedReceived("5 ");
        link.ms = 1541;
        link.device.feedReceived("\x04");
        link.ms = 1600;
        link.device.feedReceived("\x01");
        link.ms = 1700;
        link.device.injectError();
        EXPECT_FALSE(link.port.write("q"));
        link.port.close();
        EXPECT_FALSE(link.port.isOpen());
        EXPECT_EQ(link.received, "\x01"
                                 "30A5 \x04\x01");
        EXPECT_EQ(link.device.written(), "*");
    }
    {
        RecordedLink again(file); // a second run of the console appends its own session
        again.ms = 3;
        EXPECT_FALSE(again.port.open(9));
    }
    EXPECT_EQ(ReadTextFileBytes(file),
              "# korvadyne link recording, started 2026-12-13 02:50:00 UTC\n"
              "# 1520 port 1 opened\n"
              "1521 tx *\n"
              "1540 rx \\x0130A5\\x20\n"
              "1541 rx \\x04\n"
              "1600 rx \\x01\n"
              "1700 tx q\n"
              "# 1700 write failed\n"
              "# 1700 port closed\n"
              "# korvadyne link recording, started 2026-12-13 02:50:00 UTC\n"
              "# 3 port 9 not opened\n");
}

// The far end of a pseudo-terminal, whose near end the recorder writes to until the test
// hangs up: then every write fails (EIO), as on a disk that fails or a USB stick pulled out.
class HangUpFile {
  public:
    // If any pseudo-terminal step fails, path_ stays empty, which the test checks before use.
    HangUpFile() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
            path_ = ptsname(master_);
        }
    }
    ~HangUpFile() { HangUp(); }
    const std::string& path() const { return path_; }
    // Closing the master is the hang-up. Setting master_ to -1 keeps the destructor from closing
    // it twice.
    void HangUp() {
        if (master_ >= 0) {
            ::close(master_);
            master_ = -1;
        }
    }

  private:
    int master_ = -1;
    std::string path_;
};

// Trace: "ab" at 10 is held. "e" at 11 writes that line, which fails with EIO and raises the
// single box; "cd" is fed while the box is open. The received order "abecdf" shows every byte
// passed on in the order it arrived. The later "f", the write and close bring no second box.
TEST(RecordingSerialPort, AFailedWriteShowsOneBoxNamingTheFileAndTheLinkGoesOn) {
    HangUpFile file;
    ASSERT_FALSE(file.path().empty()) << "no pseudo-terminal";
    RecordedLink link(file.path());
    ASSERT_TRUE(link.port.open(1));
    link.ms = 10;
    link.device.feedReceived("ab");
    file.HangUp();
    // While the box is open the ECU keeps sending; those bytes follow the ones before them.
    link.dialogs.setWhileOpen([&link] { link.device.feedReceived("cd"); });
    link.ms = 11;
    link.device.feedReceived("e"); // writes the line of "ab", which fails
    link.ms = 12;
    link.device.feedReceived("f");
    EXPECT_TRUE(link.port.write("*"));
    link.port.close();

    ASSERT_EQ(link.dialogs.messages().size(), 1u);
    const FakeDialogs::Message& box = link.dialogs.messages().front();
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_EQ(box.text, "Recording the link to " + file.path() + " stopped: " + std::strerror(EIO));
    EXPECT_EQ(link.recorder.failure(), box.text);
    EXPECT_EQ(link.received, "abecdf");
    EXPECT_EQ(link.device.written(), "*");
}

// Each frame has its own ms, so each becomes a line of about 90 bytes: 1.6 MB of data against a 1
// MB cap. Recording stops once with one box, all 1,600,000 bytes still reach the handler, and the
// file ends within 200 bytes under the cap.
TEST(RecordingSerialPort, StopsWithOneBoxBeforeTheFilePassesItsLargestSize) {
    TempFolder folder;
    const auto file = folder / "car.kvlink";
    constexpr std::uint64_t kLargest = 1024 * 1024;
    {
        RecordedLink link(file, kLargest);
        ASSERT_TRUE(link.port.open(1));
        const std::string frame(80, 'x');
        for (int i = 0; i < 20000; ++i) {
            link.ms = i;
            link.device.feedReceived(frame);
        }
        EXPECT_EQ(link.received.size(), 20000u * 80u) << "the link goes on";
        ASSERT_EQ(link.dialogs.messages().size(), 1u);
        EXPECT_EQ(link.dialogs.messages().front().text,
                  "Recording the link to " + file.string() +
                      " stopped: the file reached the largest size of a recording, 1 MB");
    }
    const auto size = std::filesystem::file_size(file);
    EXPECT_LE(size, kLargest);
    EXPECT_GT(size, kLargest - 200) << "stopped at the cap, not before";
    {
        // A later run appends no more to a full file; it cannot start recording.
        EXPECT_THROW(LinkRecorder(
                         file, [] { return 0; }, "later", kLargest),
                     FileError);
    }
    EXPECT_EQ(std::filesystem::file_size(file), size);
}

TEST(RecordingSerialPort, FileItCannotWriteIsRefusedAtTheStart) {
    // A missing folder and /dev/full, which opens but refuses every write, must both be refused
    // when the recorder is made, not later during a drive.
    EXPECT_THROW(LinkRecorder("/nonexistent-folder/car.kvlink"), FileError);
    EXPECT_THROW(LinkRecorder("/dev/full"), FileError);
}

// Trace: due times count from each session's first tx. "950 rx stale" comes before it and is due
// at 0; "ab" is due at 20 and "c\x04" at 100. The second session starts at 100, so "d" is 100 + 30
// = 130 and "e" is 100 + 2000 = 2100. tx lines, blanks and comments give no chunks, and a last
// line with no LF is still read. bytes counts 5+2+2+1+1 = 11.
TEST(ReplayPlan, ReceivedChunksKeepTheirPaceFromTheConsolesFirstCharacter) {
    const sim::ReplayPlan plan = sim::PlanReplay("# korvadyne link recording, started x\n"
                                                 "# 900 port 1 opened\n"
                                                 "950 rx stale\n"
                                                 "1000 tx *\n"
                                                 "1020 rx ab\n"
                                                 "1020 tx Z\n"
                                                 "1100 rx c\\x04\n"
                                                 "# korvadyne link recording, started y\n"
                                                 "5000 tx *\n"
                                                 "5030 rx d\n"
                                                 "\n"
                                                 "# comment\n"
                                                 "7000 rx e");
    ASSERT_EQ(plan.error, "");
    std::vector<std::string> got;
    for (const sim::ReplayChunk& chunk : plan.chunks) {
        got.push_back(std::to_string(chunk.dueMs) + " " + chunk.bytes);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"0 stale", "20 ab", "100 c\x04", "130 d", "2100 e"}));
    EXPECT_EQ(plan.bytes, 11u);
}

TEST(ReplayPlan, RecordingItCannotReadNamesTheLine) {
    // The error names the line and the escape rule, and a recording with an error yields no chunks
    // at all.
    EXPECT_EQ(sim::PlanReplay("1 tx *\n2 rx ok\n3 rx bad\\\n").error,
              "line 3: \"\\\" must be followed by \"\\\" or \"x\" and two hex digits");
    EXPECT_TRUE(sim::PlanReplay("1 tx *\n2 rx ok\n3 rx bad\\\n").chunks.empty());
    EXPECT_EQ(sim::PlanReplay("").chunks.size(), 0u);
}

// Times near the largest 64-bit number, in two sessions: the second starts where the first
// ended, which would wrap round to a negative time.
TEST(ReplayPlan, DueTimesNeverOverflow) {
    // Trace: chunk a is due at 9223372036854775000, and session y starts there. Adding b's
    // 9223372036854775000 would pass the largest int64, so both b and c stay at that largest
    // value.
    const sim::ReplayPlan plan = sim::PlanReplay("# korvadyne link recording, started x\n"
                                                 "0 tx *\n"
                                                 "9223372036854775000 rx a\n"
                                                 "# korvadyne link recording, started y\n"
                                                 "0 tx *\n"
                                                 "9223372036854775000 rx b\n"
                                                 "9223372036854775807 rx c\n");
    ASSERT_EQ(plan.error, "");
    ASSERT_EQ(plan.chunks.size(), 3u);
    EXPECT_EQ(plan.chunks[0].dueMs, 9223372036854775000);
    EXPECT_EQ(plan.chunks[1].dueMs, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(plan.chunks[2].dueMs, std::numeric_limits<std::int64_t>::max());
}

// The simulator's --replay reads only a regular file, and no more of it than the largest
// recording.
TEST(ReplayPlan, OnlyARegularFileUpToTheLargestRecordingIsRead) {
    TempFolder folder;
    const auto pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0); // opening it to read would wait for a writer
    const auto large = folder / "large.kvlink";
    {
        std::ofstream(large) << "";
        std::filesystem::resize_file(large, 1001); // a sparse file: nothing is written
    }
    const auto good = folder / "good.kvlink";
    std::ofstream(good) << "0 tx *\n5 rx ab\n";
    struct Case {
        std::string path;
        std::string why; // empty: read
    };
    // /dev/zero is a character device and is refused like the pipe. The sparse file is 1001 bytes,
    // one over the 1000 limit. A missing file carries the system's error text, and the good file's
    // received bytes are "ab", two bytes.
    const Case cases[] = {
        {pipe.string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {folder.path().string(), "it is a folder"},
        {large.string(), "larger than 1000 bytes"},
        {(folder / "missing").string(), "No such file or directory"},
        {good.string(), ""},
    };
    // A case with no reason must load. A case with a reason must throw runtime_error whose text
    // contains both the path and that reason.
    for (const Case& c : cases) {
        try {
            const sim::ReplayPlan plan = sim::LoadReplayPlan(c.path, 1000);
            EXPECT_EQ(c.why, "") << c.path;
            EXPECT_EQ(plan.bytes, 2u) << c.path;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(c.why, "") << c.path << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
}

// The option wins over the variable, and the variable applies when no option is given. Both
// "--record-link FILE" and "--record-link=FILE" work. A missing or empty value, a misspelt option
// and a bare file name are errors.
TEST(ConsoleCommandLine, RecordLinkFromTheOptionOrTheEnvironment) {
    struct Case {
        std::vector<std::string> args;
        const char* variable;
        std::string recordLink;
        bool help;
        bool error;
    };
    const std::vector<Case> cases = {
        {{}, nullptr, "", false, false},
        {{"--record-link", "car.kvlink"}, nullptr, "car.kvlink", false, false},
        {{"--record-link=car.kvlink"}, nullptr, "car.kvlink", false, false},
        {{}, "env.kvlink", "env.kvlink", false, false},
        {{"--record-link", "car.kvlink"}, "env.kvlink", "car.kvlink", false, false},
        {{"--help"}, nullptr, "", true, false},
        {{"--record-link"}, nullptr, "", false, true},
        {{"--record-link="}, nullptr, "", false, true},
        {{"--record-lnk", "car.kvlink"}, nullptr, "", false, true},
        {{"car.kvlink"}, nullptr, "", false, true},
    };
    for (const Case& c : cases) {
        const ConsoleCommandLine parsed = ParseConsoleCommandLine(c.args, c.variable);
        const std::string name = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(parsed.error.empty(), !c.error) << name;
        if (!c.error) {
            EXPECT_EQ(parsed.recordLink, c.recordLink) << name;
            EXPECT_EQ(parsed.help, c.help) << name;
        }
    }
    // AsksForHelp looks only at the first argc entries. With argc 3 the "-h" is out of range, and
    // Qt's "-platform offscreen" before it does not hide it.
    const char* argv[] = {"korvadyne", "-platform", "offscreen", "-h"};
    EXPECT_TRUE(AsksForHelp(4, argv));
    EXPECT_FALSE(AsksForHelp(3, argv));
    EXPECT_NE(ConsoleHelpText().find("--record-link FILE"), std::string::npos);
}

// N must be 1 to 6 and a later --port for the same N replaces the earlier one. Only the first "="
// splits, so a device may contain "=". Qt options that take a value (-platform, -style, -display,
// -geometry) consume it. -reverse takes none, so "-reverse=1" is an error, as is any unknown
// option.
TEST(ConsoleCommandLine, PortsGivenByNumberAndTheListOfPorts) {
    struct Case {
        std::vector<std::string> args;
        std::map<int, std::string> ports;
        bool listPorts;
        bool error;
    };
    const std::vector<Case> cases = {
        {{"--port", "1=/dev/ttyACM0"}, {{1, "/dev/ttyACM0"}}, false, false},
        {{"--port=6=/dev/ttyUSB3"}, {{6, "/dev/ttyUSB3"}}, false, false},
        {{"--port", "2=/dev/a", "--port", "3=/dev/b", "--port=2=/dev/c"},
         {{2, "/dev/c"}, {3, "/dev/b"}},
         false,
         false},
        {{"--port", "1=/dev/x=y"}, {{1, "/dev/x=y"}}, false, false},
        {{"--list-ports", "--port", "4=/dev/pts/2"}, {{4, "/dev/pts/2"}}, true, false},
        {{"--list-ports"}, {}, true, false},
        {{"--port"}, {}, false, true},
        {{"--port", "/dev/ttyACM0"}, {}, false, true},
        {{"--port", "0=/dev/ttyACM0"}, {}, false, true},
        {{"--port", "7=/dev/ttyACM0"}, {}, false, true},
        {{"--port", "1="}, {}, false, true},
        {{"--port", "1x=/dev/a"}, {}, false, true},
        {{"--port", "-1=/dev/a"}, {}, false, true},
        {{"--ports", "1=/dev/a"}, {}, false, true},
        {{"--bogus"}, {}, false, true},
        {{"-bogus"}, {}, false, true},
        {{"bogus"}, {}, false, true},
        // Qt's own options pass, with their values, for Qt to read.
        {{"-platform", "offscreen", "--port", "1=/dev/a"}, {{1, "/dev/a"}}, false, false},
        {{"--platform=xcb", "-style", "fusion", "-reverse", "--list-ports"}, {}, true, false},
        {{"-display", ":1", "-geometry", "800x600", "-stylesheet=a.qss"}, {}, false, false},
        {{"-reverse=1"}, {}, false, true},
        {{"-platformx"}, {}, false, true},
    };
    for (const Case& c : cases) {
        const ConsoleCommandLine parsed = ParseConsoleCommandLine(c.args, nullptr);
        // Joins the arguments so a failing case can be told apart in the output.
        std::string name;
        for (const std::string& arg : c.args) {
            name += arg + " ";
        }
        EXPECT_EQ(parsed.error.empty(), !c.error) << name << parsed.error;
        if (!c.error) {
            EXPECT_EQ(parsed.ports, c.ports) << name;
            EXPECT_EQ(parsed.listPorts, c.listPorts) << name;
        }
    }
    // The help carries these two lines word for word.
    const std::string help = ConsoleHelpText();
    // Each line must appear with its LF on both sides and with the exact indentation of the help
    // text.
    for (const char* line :
         {"\n  --port N=DEVICE   open DEVICE for \"COM port# N\" (N from 1 to 6); may be given "
          "more than once\n",
          "\n  --list-ports      print COM1 to COM6 with the device each opens now and its "
          "description,\n                    marking a device that is missing or cannot be "
          "opened, then exit\n"}) {
        EXPECT_NE(help.find(line), std::string::npos) << line;
    }
}

} // namespace
} // namespace kv
