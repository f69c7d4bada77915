// SPDX-License-Identifier: GPL-3.0-or-later
// The recorded drives on the real main window with every subsystem installed: "Recorded
// &Drives" in the Functions menu opens the window beside the main window, which stays active;
// it lists the recordings of the drive folder the environment names (as the console's start
// reads it), and "Open in logger" and "Explore" hand the stretch to the logger and the log
// explorer of this run. Nothing goes to the ECU.

#include "drive_fixtures.h"
#include "drives/recorded_drives_install.h"
#include "explorer/explorer_install.h"
#include "fake_map_chart.h"
#include "fake_printer.h"
#include "form1_fixture.h"
#include "logging/form4.h"
#include "temp_folder.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <fstream>

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class DrivesOpeningTest : public Form1Test {
  protected:
    void SetUp() override {
        // The drive folder of this run, as the environment names it.
        const fs::path drives = state_home.path() / "korvadyne" / "drives";
        fs::create_directories(drives);
        std::ofstream(drives / "2026-12-13_10-00-00Z.kvlink", std::ios::binary)
            << DriveRecordingText(120);
        setenv("XDG_STATE_HOME", state_home.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (state_home.path() / "config").c_str(), 1);
        Form1Test::SetUp();
        subsystems = std::make_unique<InstalledSubsystems>(
            *window, state, log,
            SubsystemsPlatform{platform, printer, FakeMapChartFactory(&chart)});
    }
    void TearDown() override {
        subsystems.reset();
        unsetenv("XDG_STATE_HOME");
        unsetenv("XDG_CONFIG_HOME");
    }

    QWidget* TopLevel(const char* name) const {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == name && top->isVisible()) {
                return top;
            }
        }
        return nullptr;
    }

    kv::testing::TempFolder state_home;
    LogBuffer log;
    FakePrinter printer;
    FakeMapChart* chart = nullptr;
    std::unique_ptr<InstalledSubsystems> subsystems;
};

TEST_F(DrivesOpeningTest, OpensBesideTheMainWindowAndHandsAStretchToTheLogger) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Item("RecordedDrives")->trigger();
    auto* drives = dynamic_cast<RecordedDrivesWindow*>(TopLevel("RecordedDrives"));
    ASSERT_NE(drives, nullptr);
    drives->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(drives));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Flags().MainWindowActive) << "its live display goes on beside it";

    drives->FinishSummaries();
    ASSERT_EQ(drives->DrivesTable->rowCount(), 1);
    drives->SelectRow(0);
    EXPECT_EQ(drives->SelectedName(), "2026-12-13_10-00-00Z.kvlink");
    // Frames 20 to 79: every frame a record gives exactly those 60.
    drives->ChooseStretch({DriveFrameMs(20), DriveFrameMs(79)});
    drives->EveryFrameBox->setChecked(true);
    drives->OpenInLoggerButton->click();

    ASSERT_NE(subsystems->Logger().window(), nullptr) << "the logger of this run opened";
    EXPECT_EQ(RecordNumbers(log.text).size(), 60u);
    EXPECT_EQ(RecordNumbers(log.text).front(), 1);

    // "Explore" hands the same stretch, every frame, to the log explorer of this run.
    drives->ExploreButton->click();
    auto* explorer = dynamic_cast<LogExplorerWindow*>(TopLevel("LogExplorer"));
    ASSERT_NE(explorer, nullptr) << "the explorer opened";
    ASSERT_EQ(explorer->SourceCount(), 1u);
    EXPECT_EQ(explorer->Source(0).records, 60u);
    EXPECT_EQ(RecordNumbers(explorer->Source(0).text).size(), 60u) << "a record for every frame";
    EXPECT_TRUE(port.history().empty()) << "nothing is sent";
}

} // namespace
} // namespace kv::test
