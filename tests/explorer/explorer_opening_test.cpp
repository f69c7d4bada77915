// SPDX-License-Identifier: GPL-3.0-or-later
// The log explorer on the real main window with every subsystem installed: "Log E&xplorer" in
// the Functions menu opens it beside the main window, which stays active; it takes the current
// log, and a stretch it finds opens in the logger of this run with the chart's cursor on the
// stretch's first record. Nothing goes to the ECU.

#include "explorer/explorer_install.h"
#include "explorer_fixtures.h"
#include "fake_map_chart.h"
#include "fake_printer.h"
#include "form1_fixture.h"
#include "logging/form4.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace kv::test {
namespace {

class ExplorerOpeningTest : public Form1Test {
  protected:
    void SetUp() override {
        Form1Test::SetUp();
        subsystems = std::make_unique<InstalledSubsystems>(
            *window, state, log,
            SubsystemsPlatform{platform, printer, FakeMapChartFactory(&chart)});
    }
    void TearDown() override { subsystems.reset(); }

    QWidget* TopLevel(const char* name) const {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == name && top->isVisible()) {
                return top;
            }
        }
        return nullptr;
    }

    LogBuffer log;
    FakePrinter printer;
    FakeMapChart* chart = nullptr;
    std::unique_ptr<InstalledSubsystems> subsystems;
};

TEST_F(ExplorerOpeningTest, OpensBesideTheMainWindowAndOpensAFoundStretchInTheLogger) {
    log.text = LoggerLog({WaterRecord(1, 85), WaterRecord(2, 86), WaterRecord(3, 91),
                          WaterRecord(4, 92), WaterRecord(5, 80), WaterRecord(6, 93)});
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Item("LogExplorer")->trigger();
    auto* explorer = dynamic_cast<LogExplorerWindow*>(TopLevel("LogExplorer"));
    ASSERT_NE(explorer, nullptr);
    explorer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(explorer));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Flags().MainWindowActive) << "its live display goes on beside it";

    explorer->CurrentLogButton->click();
    EXPECT_EQ(explorer->ShownSamples(), 6u);
    ExplorerFilter filter;
    filter.ranges = {{SampleField::Water, Comparison::Above, 90}};
    explorer->SetFilter(filter);
    explorer->FindButton->click();
    ASSERT_EQ(explorer->Stretches().size(), 2u); // records 3-4 and 6
    explorer->StretchTable->selectRow(0);
    explorer->OpenStretchButton->click();

    Form4* logger = subsystems->Logger().window();
    ASSERT_NE(logger, nullptr) << "the logger of this run opened";
    EXPECT_EQ(logger->LINE_Label->text().toStdString(), "3") << "the cursor on the first record";
    EXPECT_TRUE(port.history().empty()) << "nothing is sent";
}

} // namespace
} // namespace kv::test
