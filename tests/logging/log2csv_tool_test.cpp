// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line converter korvadyne-log2csv, run as a program.

#include "core/text_file.h"
#include "logging/log_csv.h"
#include "temp_folder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace kv {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

const std::string kLog = "\r\n\tKorvadyne DATA Logger\t02:05:09 pm   Tuesday, June 16, 2009\r\n\r\n"
                         "# 1\t2500\t 08psi\t 35%\t18\xB0\t2.38mS\t 85\xB0"
                         "c\t 32\xB0"
                         "c\t13.75v\t14.7\t.\t.\t.\t.\t'\r\n\r\n";

struct ToolRun {
    int status = -1;
    std::string output; // standard output, or standard error with `errors`
};

// Runs the tool with `arguments` (paths without quotes or blanks).
ToolRun RunTool(const std::string& arguments, bool errors = false) {
    // The first redirection sends standard error into the pipe and the second then sends standard
    // output to /dev/null, so only errors are captured; without `errors`, standard error is thrown
    // away instead. The shell splits `arguments` on blanks, which is why the paths must not
    // contain them.
    const std::string command = std::string(KV_LOG2CSV_PROGRAM) + " " + arguments +
                                (errors ? " 2>&1 >/dev/null" : " 2>/dev/null");
    // `status` stays -1 if popen fails, so the caller sees a failure rather than a status of 0.
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char chunk[4096];
    // The loop runs until fread returns 0, at end of stream or on error. Only `got` bytes are
    // appended, because the buffer is not null-terminated.
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
        run.output.append(chunk, got);
    }
    const int status = ::pclose(pipe);
    // WEXITSTATUS only means something after a normal exit, so a child killed by a signal is
    // reported as -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(Log2CsvTool, WritesTheCsvToStandardOutputOrToTheFileGiven) {
    TempFolder folder;
    WriteTextFileAtomically(folder / "run.KVL", kLog);
    // The expected CSV comes from the library's own converter, so the tool must match LogTextToCsv
    // byte for byte rather than a fixed text.
    const std::string expected = LogTextToCsv(kLog).text;
    ASSERT_EQ(LogTextToCsv(kLog).records, 1u);

    const ToolRun toStdout = RunTool((folder / "run.KVL").string());
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.output, expected);

    const ToolRun toFile =
        RunTool((folder / "run.KVL").string() + " " + (folder / "run.csv").string());
    EXPECT_EQ(toFile.status, 0);
    // When an output file is named, nothing at all may reach standard output.
    EXPECT_EQ(toFile.output, "");
    EXPECT_EQ(ReadTextFileBytes(folder / "run.csv"), expected);
}

TEST(Log2CsvTool, FileItCannotReadGivesAMessageAndStatusOne) {
    TempFolder folder;
    fs::create_directory(folder / "folder.KVL");
    {
        // A sparse file: 65 MB long, no disk space used.
        std::FILE* big = std::fopen((folder / "big.KVL").c_str(), "w");
        ASSERT_NE(big, nullptr);
        std::fclose(big);
        // 65 * 1024 * 1024 = 68,157,440 bytes, one MiB past the limit named in the expected
        // message.
        fs::resize_file(folder / "big.KVL", 65u * 1024u * 1024u);
    }
    struct Case {
        std::string name;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"missing.KVL", "No such file or directory"},
        {"folder.KVL", "it is a folder"},
        {"big.KVL", "larger than 64 MB"},
    };
    for (const Case& c : cases) {
        const std::string path = (folder / c.name).string();
        // Each case must exit with 1 and print a line naming the path, followed by the reason
        // given in the case.
        const ToolRun run = RunTool(path, true);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_NE(run.output.find("korvadyne-log2csv: cannot read " + path), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(Log2CsvTool, OutputItCannotWriteGivesStatusOneAndLeavesNoFile) {
    TempFolder folder;
    WriteTextFileAtomically(folder / "run.KVL", kLog);
    // The folder "no" does not exist, so the write fails. Entries() then checks that no partial or
    // temporary file was left beside the input.
    const ToolRun run =
        RunTool((folder / "run.KVL").string() + " " + (folder / "no" / "run.csv").string(), true);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("run.csv"), std::string::npos) << run.output;
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"run.KVL"});
}

TEST(Log2CsvTool, WrongArgumentsShowTheUsage) {
    const ToolRun none = RunTool("", true);
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.output.find("Usage: korvadyne-log2csv IN.KVL [OUT.csv]"), std::string::npos);
    EXPECT_NE(none.output.find("korvadyne-log2csv [--every-ms N | --logger] IN.kvlink"),
              std::string::npos);
    // Three arguments are one too many, which gives status 2 like no arguments at all. --help
    // gives 0.
    EXPECT_EQ(RunTool("a b c").status, 2);
    EXPECT_EQ(RunTool("--help").status, 0);
    // These are, in order: a zero interval, a non-number interval, a missing interval, and an
    // unknown option.
    for (const char* wrong : {"--every-ms 0 in", "--every-ms x in", "--every-ms", "--fast in"}) {
        EXPECT_EQ(RunTool(wrong).status, 2) << wrong;
    }
}

// A recording of three frames, 200 ms apart, the logger marking two records, cut by a crash.
std::string ThreeFrameRecording() {
    std::string frame = std::string("000i") + "IGN  R 4  =12.50" + "Rpm   VW " + "  12.50" + "@" +
                        "3C" + "28" + " 05" + "15" + "20" + " 85" + " 30" + "14.7" + "C8" +
                        "15152A2A" + "3" + "4" + " " + "@@@@@@" + " ";
    std::string text = "# korvadyne link recording, started 2026-12-13 10:00:00 UTC\n"
                       "# 0 port 1 opened\n"
                       "# 1 mark log-start \\x0D\\x0A\\x09Korvadyne DATA Logger\\x0D\\x0A\n";
    for (int n = 0; n < 3; ++n) {
        frame[39] = static_cast<char>('2' + n); // RPM byte 28, 38, 48
        // Frames are received at 100, 300 and 500 ms, and each is followed 50 ms later by its
        // logger mark.
        text += std::to_string(100 + 200 * n) + " rx \\x01" + frame + "\\x04\n";
        text += "# " + std::to_string(150 + 200 * n) + " mark log-record " + std::to_string(n + 1) +
                "\n";
    }
    // Dropping the last 5 characters cuts "rd 3\n" off the final mark line. That leaves it
    // unfinished and without a newline.
    return text.substr(0, text.size() - 5); // the last mark torn
}

TEST(Log2CsvTool, ARecordingGivesEveryFrameOneRecordEachIntervalOrTheLoggersRecords) {
    TempFolder folder;
    WriteTextFileAtomically(folder / "drive.kvlink", ThreeFrameRecording());
    const std::string path = (folder / "drive.kvlink").string();
    const auto rows = [](const ToolRun& run) {
        // The first line of the output is the CSV header, so it is not counted as a row.
        return std::count(run.output.begin(), run.output.end(), '\n') - 1;
    };
    const ToolRun every = RunTool(path);
    EXPECT_EQ(every.status, 0);
    EXPECT_EQ(rows(every), 3) << every.output;
    const ToolRun sampled = RunTool("--every-ms 100 " + path);
    EXPECT_EQ(sampled.status, 0);
    EXPECT_EQ(rows(sampled), 4) << "at 200, 300, 400 and 500 ms: " << sampled.output;
    const ToolRun logger = RunTool("--logger " + path);
    EXPECT_EQ(logger.status, 0);
    EXPECT_EQ(rows(logger), 2) << "the torn third mark is not a record: " << logger.output;

    WriteTextFileAtomically(folder / "run.KVL", kLog);
    // --logger only applies to link recordings, so a .KVL log with it is an error (status 1).
    EXPECT_EQ(RunTool("--logger " + (folder / "run.KVL").string()).status, 1)
        << "a log is not a recording";
}

} // namespace
} // namespace kv
