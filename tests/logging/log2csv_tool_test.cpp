// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line converter korvadyne-log2csv, run as a program.

#include "core/text_file.h"
#include "logging/log_csv.h"
#include "temp_folder.h"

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
    const std::string command = std::string(KV_LOG2CSV_PROGRAM) + " " + arguments +
                                (errors ? " 2>&1 >/dev/null" : " 2>/dev/null");
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
        run.output.append(chunk, got);
    }
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(Log2CsvTool, WritesTheCsvToStandardOutputOrToTheFileGiven) {
    TempFolder folder;
    WriteTextFileAtomically(folder / "run.KVL", kLog);
    const std::string expected = LogTextToCsv(kLog).text;
    ASSERT_EQ(LogTextToCsv(kLog).records, 1u);

    const ToolRun toStdout = RunTool((folder / "run.KVL").string());
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.output, expected);

    const ToolRun toFile =
        RunTool((folder / "run.KVL").string() + " " + (folder / "run.csv").string());
    EXPECT_EQ(toFile.status, 0);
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
    EXPECT_EQ(RunTool("a b c").status, 2);
    EXPECT_EQ(RunTool("--help").status, 0);
}

} // namespace
} // namespace kv
