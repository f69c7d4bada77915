// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_folder.h"
#include "temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Creates the parent folders and writes one byte, so the path exists as a regular file.
void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// The folder is chosen in this order: the executable's folder if it holds a program file, else
// share/korvadyne beside it if that does, else the executable's folder. Each step here adds one
// file and checks which folder wins.
TEST(ProgramFolder, BesideTheExecutableFirstThenTheInstalledShareFolder) {
    TempFolder root;
    const fs::path bin = root / "bin";
    const fs::path share = root / "share" / "korvadyne";
    fs::create_directories(bin);

    EXPECT_EQ(ProgramFolder(bin), bin) << "neither holds the files: the executable's folder";

    Touch(share / "KV_Help.html");
    EXPECT_EQ(ProgramFolder(bin), share) << "installed: PREFIX/share/korvadyne";

    Touch(bin / "driveby.wav");
    EXPECT_EQ(ProgramFolder(bin), bin) << "files beside the executable win";

    const fs::path build = root / "checkout" / "build";
    // A directory named KV_Help.html is created, not a file.
    fs::create_directories(build / "KV_Help.html");
    EXPECT_EQ(ProgramFolder(build), build)
        << "a folder named like a file does not count; nothing else found";
}

} // namespace
} // namespace kv
