// SPDX-License-Identifier: GPL-3.0-or-later
// Where the file dialogs start and what they remember: the choice of folder on a fake, the
// decorator over fake dialogs, and the Qt folders in a folder of the test's own.

#include "fake_dialogs.h"
#include "temp_folder.h"
#include "ui/adapters/file_dialog_folders.h"
#include "ui/adapters/qt_file_dialog_folders.h"

#include <QString>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace kv {
namespace {

namespace fs = std::filesystem;

// Fake FileDialogFolders. Remembered folders sit in a map keyed by dialog kind or title, exactly
// one folder counts as writable, and UserFolder counts its calls so tests can see whether that
// fallback was reached.
class FakeFolders : public FileDialogFolders {
  public:
    // An unknown dialog gives an empty string, which StartFolder treats as nothing remembered.
    std::string LastFolder(const std::string& dialog) const override {
        const auto found = remembered.find(dialog);
        return found == remembered.end() ? std::string() : found->second;
    }
    void RememberFolder(const std::string& dialog, const std::string& folder) override {
        remembered[dialog] = folder;
    }
    bool IsWritableFolder(const std::string& folder) const override { return folder == writable; }
    std::string UserFolder() override {
        ++userFolderAsked;
        return user;
    }

    std::map<std::string, std::string> remembered;
    std::string writable;
    std::string user;
    int userFolderAsked = 0;
};

// The cases give this order. A remembered folder is used if it still exists on disk, even when not
// writable. Otherwise the program folder is used if writable, otherwise UserFolder. If UserFolder
// is empty, the program folder is used after all. UserFolder is asked only when the first two
// fail.
TEST(StartFolder, TheLastFolderElseAWritableProgramFolderElseTheUsersFolder) {
    testing::TempFolder root;
    const std::string last = root.path().string();
    const std::string program = "/usr/share/korvadyne";
    const std::string user = "/home/tuner/Documents/Korvadyne";
    struct Case {
        const char* what;
        std::string remembered;
        std::string writable;
        std::string userFolder;
        std::string start;
        bool userFolderAsked;
    };
    const Case cases[] = {
        {"the folder last used", last, program, user, last, false},
        {"a remembered folder that is gone", (root / "gone").string(), program, user, program,
         false},
        {"the program's folder when the user may write there", "", program, user, program, false},
        {"else the user's folder", "", "", user, user, true},
        {"a remembered folder before a read-only program folder", last, "", user, last, false},
        {"no user's folder: the program's folder after all", "", "", "", program, true},
    };
    for (const Case& c : cases) {
        FakeFolders folders;
        // Only "Save Map" is set up; an empty remembered value leaves the key out of the map.
        if (!c.remembered.empty()) {
            folders.remembered["Save Map"] = c.remembered;
        }
        folders.writable = c.writable;
        folders.user = c.userFolder;
        EXPECT_EQ(StartFolder(folders, "Save Map", program), c.start) << c.what;
        EXPECT_EQ(folders.userFolderAsked > 0, c.userFolderAsked) << c.what;
    }
}

// Trace: the first Save Map starts in the user folder, since nothing is remembered and the program
// folder is not writable. The chosen file in maps stores that folder under kind "maps". The
// cancelled Open Map and the second Save Map start there. Save Table has kind "tables" and starts
// in the user folder again.
TEST(FolderRememberingDialogs, StartsEachDialogInItsFolderAndRemembersTheOneChosen) {
    testing::TempFolder root;
    fs::create_directories(root / "maps");
    FakeDialogs fake;
    FakeFolders folders;
    folders.user = (root / "Korvadyne").string();
    FolderRememberingDialogs dialogs(fake, folders);
    const std::string program = "/usr/share/korvadyne";

    const FileDialogRequest saveMap{"Save Map", "MAP files (*.KVM)", program, "KVM", "maps"};
    const FileDialogRequest openMap{"Open Map", "MAP files (*.KVM)", program, "KVM", "maps"};
    const FileDialogRequest saveTable{"Save Table", "CSV files (*.csv)", program, "", "tables"};
    const FileDialogRequest untyped{"Save Notes", "Text (*.txt)", program, "", ""};
    fake.answerFile((root / "maps" / "car.KVM").string());
    ASSERT_TRUE(dialogs.saveFile(saveMap));
    fake.cancelNextFile();
    EXPECT_FALSE(dialogs.openFile(openMap));
    // No answer is queued, so the fake returns false as on a cancel, but the request is still
    // recorded and counted below.
    EXPECT_FALSE(dialogs.saveFile(saveMap));
    EXPECT_FALSE(dialogs.saveFile(saveTable));
    fake.answerFile((root / "notes.txt").string());
    ASSERT_TRUE(dialogs.saveFile(untyped));

    ASSERT_EQ(fake.saveRequests().size(), 4u);
    EXPECT_EQ(fake.saveRequests()[0].initialFolder, folders.user);
    EXPECT_EQ(fake.saveRequests()[0].filter, "MAP files (*.KVM)");
    EXPECT_EQ(fake.saveRequests()[1].initialFolder, (root / "maps").string());
    EXPECT_EQ(fake.saveRequests()[2].initialFolder, folders.user) << "another kind of file";
    ASSERT_EQ(fake.openRequests().size(), 1u);
    EXPECT_EQ(fake.openRequests()[0].initialFolder, (root / "maps").string())
        << "Open and Save of one kind share one folder";
    // A cancelled dialog remembers nothing; a dialog of no kind remembers by its title.
    EXPECT_EQ(folders.remembered,
              (std::map<std::string, std::string>{{"maps", (root / "maps").string()},
                                                  {"Save Notes", root.path().string()}}));

    // Messages pass straight through the decorator to the wrapped dialogs, detail included.
    dialogs.showMessageWithDetail("text", MessageIcon::Error, "detail");
    ASSERT_EQ(fake.messages().size(), 1u);
    EXPECT_EQ(fake.messages()[0].detail, "detail");
}

// The user folder is kUserFolderName inside the documents folder, and it is created only when
// UserFolder is called. Remembered folders live in the settings file. The inner block ends the
// first object before a second one reads the same file.
TEST(QtFileDialogFolders, MakesTheUsersFolderWhenAskedAndRemembersAcrossRuns) {
    testing::TempFolder root;
    const QString documents = QString::fromStdString((root / "Documents").string());
    const QString settings = QString::fromStdString((root / "settings.ini").string());
    {
        QtFileDialogFolders folders(documents, settings);
        EXPECT_EQ(folders.LastFolder("Open Log"), "");
        EXPECT_FALSE(fs::exists(root / "Documents"));
        EXPECT_EQ(folders.UserFolder(), (root / "Documents" / kUserFolderName).string());
        EXPECT_TRUE(fs::is_directory(root / "Documents" / kUserFolderName));
        folders.RememberFolder("Open Log", "/media/stick/logs");
    }
    QtFileDialogFolders nextRun(documents, settings);
    EXPECT_EQ(nextRun.LastFolder("Open Log"), "/media/stick/logs");
    EXPECT_EQ(nextRun.LastFolder("Save Log"), "");

    // Only an existing folder the process may write counts as writable; a missing path, a regular
    // file and an empty string do not.
    EXPECT_TRUE(nextRun.IsWritableFolder(root.path().string()));
    EXPECT_FALSE(nextRun.IsWritableFolder((root / "missing").string()));
    EXPECT_FALSE(nextRun.IsWritableFolder((root / "settings.ini").string()));
    EXPECT_FALSE(nextRun.IsWritableFolder(""));
    // Root bypasses permission bits, so mode 0555 (read and search, no write) would not make the
    // folder read-only for it.
    if (::geteuid() != 0) { // root may write anywhere
        fs::create_directories(root / "read-only");
        fs::permissions(root / "read-only", fs::perms(0555));
        EXPECT_FALSE(nextRun.IsWritableFolder((root / "read-only").string()));
    }

    // A Documents folder that cannot be made (a file is in its way): no user's folder.
    QtFileDialogFolders blocked(QString::fromStdString((root / "settings.ini").string()), settings);
    // The documents path is a regular file, so the user folder cannot be made under it and
    // UserFolder returns empty. StartFolder then falls back to the program folder.
    EXPECT_EQ(blocked.UserFolder(), "");
}

} // namespace
} // namespace kv
