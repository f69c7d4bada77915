// SPDX-License-Identifier: GPL-3.0-or-later
// The map text: its dated header, notes on top, and *.KVM files that round-trip byte for byte,
// with every kind of damaged file refused.

#include "core/user_text_file.h"
#include "maps/map_text.h"
#include "temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

namespace kv {
namespace {

// Reads the whole file as raw bytes in binary mode, so the check sees exactly what WriteMapFile
// stored, CR bytes included.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes bytes as given, to plant files the map writer itself would never produce.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The clock is shown on a 12-hour dial: 9:30:15 reads "09:30:15 am" and 21:05:09 reads "09:05:09
// pm". The weekday and month name come from the date. An empty CRLF line separates the header from
// the dump, which follows unchanged.
TEST(MapText, HeaderCarriesTheClockAndTheDumpAsFiled) {
    const std::string dump = "x0101x0102\x03";
    EXPECT_EQ(MapTextWithHeader({2024, 5, 17, 9, 30, 15}, dump),
              "Korvadyne RQ Maps - \t09:30:15 am   Friday, May 17, 2024\r\n\r\n" + dump);
    EXPECT_EQ(MapTextWithHeader({2026, 12, 3, 21, 5, 9}, ""),
              "Korvadyne RQ Maps - \t09:05:09 pm   Thursday, December 3, 2026\r\n\r\n");
}

// A note is prefixed with "NOTES: " and set above the existing text with one empty line between
// them.
TEST(MapText, ANoteGoesOnTop) {
    EXPECT_EQ(MapTextWithNote("Boost 12 psi", "Korvadyne RQ Maps - \t..."),
              "NOTES: Boost 12 psi\r\n\r\nKorvadyne RQ Maps - \t...");
    EXPECT_EQ(MapFileCaption("/maps/a.KVM"), "Korvadyne Maps  - /maps/a.KVM");
}

TEST(MapFile, SaveAndOpenGiveBackTheTextPlusOneLineEnd) {
    testing::TempFolder folder;
    const auto path = folder / "map.KVM";
    // The 0xB0 degree byte must survive the save and the open unchanged.
    const std::string text = "NOTES: 70\xB0"
                             "F\r\n\r\nKorvadyne RQ Maps - \t09:30:15 am\r\n\r\nx0101\x03";
    WriteMapFile(path, text);
    EXPECT_EQ(FileBytes(path), text + "\r\n");
    EXPECT_EQ(ReadMapFile(path), text + "\r\n");
    // And again: each round adds one empty line, nothing else.
    WriteMapFile(path, ReadMapFile(path));
    // A second save of what was read back gives two trailing CRLFs.
    EXPECT_EQ(ReadMapFile(path), text + "\r\n\r\n");
}

TEST(MapFile, OpeningEndsEveryLineWithCrLf) {
    testing::TempFolder folder;
    const auto path = folder / "unix.KVM";
    // A lone CR and a CRLF each become one CRLF, and the last line, which has no ending, gets one
    // too.
    WriteBytes(path, "one\rtwo\r\nthree");
    EXPECT_EQ(ReadMapFile(path), "one\r\ntwo\r\nthree\r\n");
}

TEST(MapFile, DamagedFilesAreRefused) {
    testing::TempFolder folder;
    // The fixed seed makes the noise the same on every run.
    std::mt19937 random(12345);
    std::string noise(2 * 1024 * 1024, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    WriteBytes(folder / "random.KVM", noise);
    // One 20 MiB line with no line break at all.
    WriteBytes(folder / "oneline.KVM", std::string(20 * 1024 * 1024, '7'));
    WriteBytes(folder / "controls.KVM", std::string(4000, 'a') + std::string(400, '\x01'));
    {
        std::ofstream(folder / "huge.KVM").close();
        // Grows the empty file to one byte past the size limit without writing any content.
        std::filesystem::resize_file(folder / "huge.KVM", kMaxUserTextFileBytes + 1);
    }
    std::filesystem::create_directory(folder / "folder.KVM");
    // The assert makes sure the pipe case in the loop below really exists.
    ASSERT_EQ(::mkfifo((folder / "pipe.KVM").c_str(), 0600), 0);

    for (const char* name : {"random.KVM", "oneline.KVM", "controls.KVM", "huge.KVM", "folder.KVM",
                             "pipe.KVM", "missing.KVM"}) {
        // Streaming the name into the failure message shows which file was wrongly accepted.
        EXPECT_THROW(ReadMapFile(folder / name), FileError) << name;
    }
}

// WhyNotText returns nullptr for acceptable text and a non-null reason otherwise.
TEST(MapFile, RealTextsPass) {
    const std::string lines(100, 'x');
    std::string log;
    for (int i = 0; i < 1000; ++i) {
        log += "#\t" + lines + "\t70\xB0\r\n";
    }
    EXPECT_EQ(WhyNotText(log), nullptr);
    EXPECT_EQ(WhyNotText(""), nullptr);
    // A single 0x03 at the end of a long line passes, unlike the run of 0x01 bytes refused above.
    EXPECT_EQ(WhyNotText(std::string(1281, '1') + "\x03\r\n"), nullptr); // a stored dump
    // The limit holds per line. Two lines each exactly at the maximum pass when a bare "\n"
    // separates them.
    EXPECT_EQ(WhyNotText(std::string(kMaxUserTextLineBytes, 'x') + "\n" +
                         std::string(kMaxUserTextLineBytes, 'x')),
              nullptr);
    EXPECT_NE(WhyNotText(std::string(kMaxUserTextLineBytes + 1, 'x')), nullptr);
    // The string is built with length 5 so the embedded NUL is not cut off.
    EXPECT_NE(WhyNotText(std::string("ab\0cd", 5)), nullptr);
}

} // namespace
} // namespace kv
