// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text_file.h"
#include "temp_folder.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
  protected:
    testing::TempFolder folder_;
    // Constructed after folder_ because members initialise in declaration order.
    fs::path file_ = folder_ / "MAP1.KVM";
    const std::string old_ = "the tuner's earlier file\r\n";
};

// Makes every write past `limit` bytes fail the way a full disk does (tests run as root, so
// permissions cannot make a write fail). Restores the limit when it goes out of scope.
class FileSizeLimit {
  public:
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process. active_ records whether the lowered limit took effect.
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        active_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        // The limit is restored before the earlier handler, so no oversize signal can arrive while
        // the default action is back.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    bool active() const { return active_; }

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

TEST_F(TextFileTest, AFailedWriteLeavesTheOldFileAsItWas) {
    WriteTextFileAtomically(file_, old_);
    {
        FileSizeLimit limit(1024);
        ASSERT_TRUE(limit.active());
        // 64 KiB cannot pass the 1024-byte limit, so the save fails partway through.
        EXPECT_THROW(WriteTextFileAtomically(file_, std::string(64 * 1024, 'n')), FileError);
    }
    EXPECT_EQ(ReadTextFileBytes(file_), old_);
    // The failed save leaves no temporary file behind.
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"MAP1.KVM"});
}

// The save runs in a child process as the unprivileged user "nobody" (when the tests run as
// root) in a folder anyone may write to: the folder would allow a rename over the file, the
// file itself does not allow writing.
TEST_F(TextFileTest, AFileTheUserMayNotWriteIsNotReplaced) {
    WriteTextFileAtomically(file_, old_);
    fs::permissions(folder_.path(), fs::perms::all);
    // The folder allows everything, so a rename would succeed; the file is read-only for everyone.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) {
                std::_Exit(2);
            }
            try {
                WriteTextFileAtomically(file_, "replaced");
            } catch (const FileError&) {
                std::_Exit(0);
            }
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadTextFileBytes(file_), old_);
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"MAP1.KVM"});
}

TEST_F(TextFileTest, ReplacingKeepsTheFilesPermissions) {
    WriteTextFileAtomically(file_, old_);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteTextFileAtomically(file_, "new");
    EXPECT_EQ(ReadTextFileBytes(file_), "new");
    // The replaced file keeps owner read/write plus group read.
    EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(TextFileTest, ASymbolicLinkIsFollowedAndStaysALink) {
    const fs::path real = folder_ / "real.KVM";
    WriteTextFileAtomically(real, old_);
    // The link's target is relative and resolves inside the folder. The save must write through it
    // to real.KVM and leave the link a link.
    fs::create_symlink("real.KVM", file_);
    WriteTextFileAtomically(file_, "through the link");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file_)));
    EXPECT_EQ(ReadTextFileBytes(real), "through the link");
}

TEST_F(TextFileTest, BytesAreWrittenAndReadUnchanged) {
    std::string all;
    // All 256 byte values, written twice, then an empty file, must come back unchanged.
    for (int c = 0; c < 256; ++c) {
        all += static_cast<char>(c);
    }
    WriteTextFileAtomically(file_, all + all);
    EXPECT_EQ(ReadTextFileBytes(file_), all + all);
    WriteTextFileAtomically(file_, "");
    EXPECT_EQ(ReadTextFileBytes(file_), "");
}

TEST_F(TextFileTest, ATargetWithTheLongestPossibleNameCanBeReplaced) {
    // 251 characters plus ".KVL" make a 255-byte name, the common per-name limit on Linux file
    // systems.
    const fs::path longName = folder_ / (std::string(251, 'L') + ".KVL");
    WriteTextFileAtomically(longName, old_);
    WriteTextFileAtomically(longName, "new");
    EXPECT_EQ(ReadTextFileBytes(longName), "new");
}

TEST_F(TextFileTest, ARelativePathIsSavedBesideItself) {
    const fs::path previous = fs::current_path();
    // The working directory is process-wide, so it is switched back before any check.
    // EXPECT_NO_THROW does not return early, so the reset always runs.
    fs::current_path(folder_.path());
    EXPECT_NO_THROW(WriteTextFileAtomically("here.KVM", "x"));
    fs::current_path(previous);
    EXPECT_EQ(ReadTextFileBytes(folder_ / "here.KVM"), "x");
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"here.KVM"});
}

} // namespace
} // namespace kv
