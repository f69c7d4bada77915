// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text_file.h"
#include "formats/log_scan.h"
#include "logging/log_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

// One raw file content and the text LogTextFromFileBytes must turn it into.
struct BytesCase {
    const char* name;
    std::string bytes;
    std::string text;
};

TEST(LogTextFromFileBytes, LinesEndAtCrLfOrALoneCrAndComeBackWithCrLf) {
    // Only CR LF or a lone CR ends a line, and each line comes back ending in CR LF. In "a\r\r\n"
    // the lone CR ends "a", then CR LF ends an empty line, giving "a\r\n\r\n". A lone LF stays
    // inside its line, and empty input stays empty.
    const std::vector<BytesCase> cases = {
        {"empty file", "", ""},
        {"one line without an end", "abc", "abc\r\n"},
        {"one line with its end", "abc\r\n", "abc\r\n"},
        {"lone CR inside", "a\rb\r\n", "a\r\nb\r\n"},
        {"lone CR at the end", "a\r", "a\r\n"},
        {"lone CR before CR LF", "a\r\r\n", "a\r\n\r\n"},
        {"lone LF stays in its line", "a\nb", "a\nb\r\n"},
        {"only empty lines", "\r\n\r\n", "\r\n\r\n"},
        {"LF CR", "a\n\rb", "a\n\r\nb\r\n"},
        {"binary bytes pass", std::string("\0\xB0\xFF\r\x01", 5),
         std::string("\0\xB0\xFF\r\n\x01\r\n", 8)},
    };
    for (const BytesCase& c : cases) {
        EXPECT_EQ(LogTextFromFileBytes(c.bytes), c.text) << c.name;
    }
}

class LogFileTest : public ::testing::Test {
  protected:
    testing::TempFolder folder_;
    // Built from folder_, which works because members are initialised in declaration order and
    // folder_ comes first.
    std::filesystem::path file_ = folder_ / "RUN1.KVL";
};

TEST_F(LogFileTest, RoundTripAddsOneCrLfAndTurnsALoneCrIntoCrLf) {
    const std::string text = "\r\n\tKorvadyne DATA Logger\r\n# 1\t18\xB0\t 85\xB0"
                             "c\t'\r\nNOTES: a\rb\r\n";
    WriteLogFile(file_, text);

    const std::string bytes = ReadTextFileBytes(file_);
    // The save writes the bytes unchanged and appends exactly one CR LF. This text already ends in
    // CR LF, so the file ends with two.
    EXPECT_EQ(bytes, text + "\r\n");
    EXPECT_NE(bytes.find('\xB0'), std::string::npos);
    EXPECT_EQ(bytes.size(), text.size() + 2) << "the degree sign is one byte";

    const std::string expected = "\r\n\tKorvadyne DATA Logger\r\n# 1\t18\xB0\t 85\xB0"
                                 "c\t'\r\nNOTES: a\r\nb\r\n\r\n";
    const std::string loaded = ReadLogFile(file_);
    EXPECT_EQ(loaded, expected);
    // The record's line stops before its closing "'", and the degree bytes stay single bytes.
    EXPECT_EQ(NextLogRecord(loaded, 0).line, "# 1\t18\xB0\t 85\xB0"
                                             "c\t");
}

TEST_F(LogFileTest, SavingReplacesAnEarlierLogCompletely) {
    WriteLogFile(file_, std::string(5000, 'x'));
    WriteLogFile(file_, "short");
    // The 5000-byte file is cut to the new content, and no other file is left beside it.
    EXPECT_EQ(ReadTextFileBytes(file_), "short\r\n");
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"RUN1.KVL"});
}

TEST_F(LogFileTest, AnEmptyLogIsSavedAsOneCrLfAndReadBackAsOneEmptyLine) {
    WriteLogFile(file_, "");
    EXPECT_EQ(ReadTextFileBytes(file_), "\r\n");
    // An empty log comes back as one empty line, because the save's CR LF is read as a line end.
    EXPECT_EQ(ReadLogFile(file_), "\r\n");
}

TEST_F(LogFileTest, FileWithoutAnyLineBreakIsOneLine) {
    std::string bytes(4 * 1024 * 1024, '#');
    bytes[100] = '\'';
    std::filesystem::path path = folder_ / "NOBREAK.KVL";
    WriteTextFileAtomically(path, bytes);
    const std::string text = ReadLogFile(path);
    EXPECT_EQ(text, bytes + "\r\n");
    // Only the "#" in front of the one "'" can start records; the scan ends after them.
    std::size_t records = 0;
    // NextLogRecord signals that no record is left by returning position 0. The "#" bytes at
    // indexes 0 to 99 each start one, giving the 100.
    for (LogRecordMatch r = NextLogRecord(text, 0); r.position != 0;
         r = NextLogRecord(text, r.position)) {
        ++records;
    }
    EXPECT_EQ(records, 100u);
}

TEST_F(LogFileTest, FailuresAreRaisedToTheCaller) {
    EXPECT_THROW(ReadLogFile(folder_ / "MISSING.KVL"), FileError);
    EXPECT_THROW(ReadLogFile(folder_.path()), FileError);
    // A missing file, a directory read as a file and a missing parent folder all raise FileError.
    EXPECT_THROW(WriteLogFile(folder_ / "no-such-folder" / "RUN.KVL", "x"), FileError);
}

TEST_F(LogFileTest, SavingOverAFolderFailsAndLeavesItAndItsContentsAlone) {
    const std::filesystem::path target = folder_ / "RUN2.KVL";
    std::filesystem::create_directory(target);
    WriteTextFileAtomically(target / "inside.txt", "kept");

    // The directory and its file must both survive, and no temporary file may be left in the
    // folder.
    EXPECT_THROW(WriteLogFile(target, "# 1\t'"), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(ReadTextFileBytes(target / "inside.txt"), "kept");
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"RUN2.KVL"});
}

} // namespace
} // namespace kv
