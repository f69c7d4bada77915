// SPDX-License-Identifier: GPL-3.0-or-later
// The map compare on the real main window with every subsystem installed: "Map &Compare" in
// the Functions menu opens it beside the main window, which stays active; its grids take the
// main grids' headers, map A the ECU's last dump and map B the AFR analysis's suggested map,
// made from the main grids' cells.

#include "compare/map_compare_install.h"
#include "compare_fixtures.h"
#include "fake_map_chart.h"
#include "fake_printer.h"
#include "form1_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace kv::test {
namespace {

class CompareOpeningTest : public Form1Test {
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
    QLabel* GridLabel(const QString& name) const { return window->findChild<QLabel*>(name); }
    // What a table load leaves in the main grids: the load labels and every cell `cell`.
    void FillGrids(const char* cell) {
        for (int column = 1; column <= 16; ++column) {
            window->COL0(column)->setText(QStringLiteral("L%1").arg(column));
            for (int row = 1; row <= 16; ++row) {
                GridLabel(QStringLiteral("RPM%1(%2)").arg(row).arg(column))->setText(cell);
            }
        }
    }

    LogBuffer log;
    FakePrinter printer;
    FakeMapChart* chart = nullptr;
    std::unique_ptr<InstalledSubsystems> subsystems;
};

TEST_F(CompareOpeningTest, OpensBesideTheMainWindowAndComparesTheEcusMapWithTheSuggestedOne) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Item("MapCompare")->trigger();
    auto* compare = dynamic_cast<MapCompareWindow*>(TopLevel("MapCompare"));
    ASSERT_NE(compare, nullptr);
    compare->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(compare));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Flags().MainWindowActive) << "its live display goes on beside it";
    EXPECT_EQ(compare->GridDifference->Headers().rows[0], "IDLE") << "the grids' design captions";

    FillGrids("05.00");
    GridLabel(QStringLiteral("RPM6(4)"))->setText(QStringLiteral("05.30"));
    state.receiver.MapDumpText = DumpOf(MapOf(500)) + "\x03";
    compare->DumpButtons[0]->click();
    compare->SuggestedButtons[1]->click();
    EXPECT_FALSE(compare->Map(MapSide::B)) << "the analysis was never opened";

    Item("AfrAnalysis")->trigger();
    compare->SuggestedButtons[1]->click();
    ASSERT_TRUE(compare->Map(MapSide::B)) << FromLatin1(compare->MessageLabel->text());
    // No samples: the suggested map is the grids' map, which differs from the dump in one cell.
    EXPECT_EQ(compare->Difference().differing, 1);
    EXPECT_EQ(compare->GridDifference->CellShown({6, 4}).text, "+0.30");
    EXPECT_EQ(compare->GridDifference->Headers().columns[3], "L4");
    EXPECT_EQ(state.receiver.MapDumpText, DumpOf(MapOf(500)) + "\x03") << "left as it was";
    EXPECT_TRUE(port.history().empty()) << "nothing is sent";
}

} // namespace
} // namespace kv::test
