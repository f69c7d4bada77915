// SPDX-License-Identifier: GPL-3.0-or-later
// The splash window's texts and the lookup of the files beside the program.

#include "app/program_files.h"
#include "app/program_version.h"
#include "app/splash_texts.h"

#include <gtest/gtest.h>
#include <string>

namespace kv::test {
namespace {

TEST(SplashTexts, VersionAndRevisionComeFromTheProgramsVersion) {
    EXPECT_EQ(VersionCaption({2, 1, 7}), "Version 2.1");
    EXPECT_EQ(RevCaption({2, 1, 7}), "Rev 7");
    EXPECT_EQ(RevCaption({3, 0, 12}), "Rev 12");

    // The build hands the project's version to the program.
    const ProgramVersion version = ThisProgramVersion();
    EXPECT_EQ(std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
                  std::to_string(version.revision),
              KV_TEST_PROJECT_VERSION);
}

TEST(SplashTexts, CreditLinesAreJoinedByCarriageReturnAndLineFeed) {
    const std::string credits = CreditLines();
    EXPECT_EQ(credits.rfind("Software by - \r\nKorvadyne Auto Systems\r\n", 0), 0u) << credits;
    std::size_t lineEnds = 0;
    for (std::size_t at = credits.find("\r\n"); at != std::string::npos;
         at = credits.find("\r\n", at + 2)) {
        ++lineEnds;
    }
    EXPECT_EQ(lineEnds, 4u); // five lines: the name line and a postal address of three
    EXPECT_EQ(credits.find('\n'), credits.find("\r\n") + 1);
    EXPECT_NE(credits.substr(credits.size() - 2), "\r\n");
}

TEST(ProgramFiles, OneSeparatorBetweenTheFolderAndTheName) {
    struct Case {
        const char* folder;
        const char* path;
    };
    for (const Case& c : {Case{"/opt/korvadyne", "/opt/korvadyne/driveby.wav"},
                          Case{"/opt/korvadyne/", "/opt/korvadyne/driveby.wav"},
                          Case{"C:\\KORVADYNE\\", "C:\\KORVADYNE\\driveby.wav"},
                          Case{"/", "/driveby.wav"}, Case{"", "driveby.wav"}}) {
        EXPECT_EQ(ProgramFilePath(c.folder, kDriveBySoundFileName), c.path) << c.folder;
    }
}

} // namespace
} // namespace kv::test
