// SPDX-License-Identifier: GPL-3.0-or-later
// The control pipe hands on whole lines, however they were written, and cleans up after itself.

#include "scratch_folder.h"
#include "sim/control_pipe.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::sim {
namespace {

// Each test gets its own scratch folder. The pipe lives at "control" inside it.
class Pipe : public ::testing::Test {
  protected:
    bool Exists() const {
        // lstat sees whatever sits at the path, pipe or not, without following a link.
        struct stat info {};
        return lstat(path_.c_str(), &info) == 0;
    }
    void Write(const std::string& text) { test::WriteToPipe(path_, text); }

    test::ScratchFolder folder_;
    std::string path_ = folder_.Path("control");
};

using Lines = std::vector<std::string>;

TEST_F(Pipe, WholeLinesComeOutWhateverTheWritesAndWriters) {
    ControlPipe pipe(path_);
    EXPECT_EQ(pipe.TakeLines(), Lines{});
    // The unfinished "--max" is held back until its newline arrives with the next write.
    Write("--staged-injectors\n--max");
    EXPECT_EQ(pipe.TakeLines(), Lines{"--staged-injectors"});
    Write("-duty\r\n\n");
    // The "\r" of "\r\n" is dropped, and an empty line comes out as "".
    EXPECT_EQ(pipe.TakeLines(), (Lines{"--max-duty", ""}));
    // The writer has closed by now, yet TakeLines just returns nothing rather than ending.
    EXPECT_EQ(pipe.TakeLines(), Lines{}) << "no end of file after the writer went";

    Write(std::string(ControlPipe::kMaxLineLength + 10, 'x') + "\n--tps-cal\n");
    EXPECT_EQ(pipe.TakeLines(), Lines{"--tps-cal"}) << "an over-long line is dropped";
}

TEST_F(Pipe, ThePipeGoesWithItAndAnEarlierPipeIsReplaced) {
    {
        ControlPipe first(path_);
        EXPECT_TRUE(Exists());
    }
    // Destroying the ControlPipe removes the pipe from the path.
    EXPECT_FALSE(Exists());
    // A pipe left at the path is taken over by the next ControlPipe, which still delivers lines.
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    ControlPipe again(path_);
    Write("--rpm-cut\n");
    EXPECT_EQ(again.TakeLines(), Lines{"--rpm-cut"});
}

TEST_F(Pipe, AnOrdinaryFileInTheWayIsLeftAloneAndIsAnError) {
    std::ofstream(path_) << "keep me";
    // The constructor throws. The file's content is checked next to show it was left as it was.
    EXPECT_ANY_THROW(ControlPipe pipe(path_));
    std::ifstream in(path_);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "keep me");
}

} // namespace
} // namespace kv::sim
