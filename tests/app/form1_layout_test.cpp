// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as it loads: controls at their design positions, what lies over what, the
// menu bar, the state after loading, and the scaling with the window.

#include "app/subsystems.h"
#include "fake_map_chart.h"
#include "fake_printer.h"
#include "form1_fixture.h"
#include "ui/adapters/twips.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <cmath>

namespace kv::test {
namespace {

using LayoutTest = Form1Test;

// One expected control: the name it is looked up by, the objectName of its parent widget, and its
// left, top, width and height in twips, which the test turns into pixels through TwipsRect.
struct Placement {
    const char* name;
    const char* parent; // "client" for the window's own controls
    int left, top, width, height;
};

// Entries sharing one rectangle, such as the three Image controls or REC_button and Button_REC,
// are stacked on each other. Grid cells follow one pattern: RPMr(c) sits at top 360 + (r - 1) *
// 240. Columns 1 to 8 on TABLE_LOAD1 and 9 to 16 on TABLE_LOAD2 step 600 twips from left 840. For
// example, RPM16(8) is at 840 + 7 * 600 = 5040. Columns 0 and 17 sit at left 120 and are 735 wide.
const Placement kPlacements[] = {
    {"Programmer", "client", 120, 120, 1695, 255},
    {"Frame2", "client", 120, 360, 3135, 3255},
    {"Label2", "client", 120, 3600, 1095, 255},
    {"AFRled", "client", 120, 3840, 3135, 495},
    {"Key_Pressed", "client", 2640, 2880, 495, 255},
    {"Frame1", "client", 3480, 120, 5895, 4335},
    {"TABLE_LOAD1", "client", 3480, 120, 5775, 4335},
    {"TABLE_LOAD2", "client", 3480, 120, 5775, 4335},
    {"Strip1", "client", 3480, 120, 5775, 4215},
    {"MSChart1", "client", 3360, 0, 8295, 5895},
    {"Car5", "client", 9480, 120, 2175, 1935},
    {"Car7", "client", 9480, 2040, 2175, 1935},
    {"Car3", "client", 9480, 3960, 2175, 1935},
    {"led1", "client", 11160, 360, 255, 255},
    {"led2", "client", 11160, 1080, 255, 255},
    {"Label_Ref", "client", 120, 4320, 1455, 255},
    {"REFs_OUTput", "client", 1440, 4320, 7935, 255},
    {"HELP_Label1", "client", 120, 4560, 4695, 1095},
    {"HELP_Label2", "client", 4800, 4560, 4455, 1095},
    {"REFs_Frame", "client", 120, 4560, 9135, 1215},
    {"DataLABEL", "client", 120, 5760, 1455, 255},
    {"BuFFer_Out", "client", 1560, 5760, 7815, 255},
    {"DataFRAME", "client", 120, 6000, 11535, 1695},
    {"Image3", "client", 120, 6000, 9390, 1650},
    {"Image1", "client", 120, 6000, 9390, 1650},
    {"Image2", "client", 120, 6000, 9390, 1650},
    {"LCD(1)", "Frame2", 240, 480, 2655, 375},
    {"LCD(2)", "Frame2", 240, 840, 1455, 375},
    {"OutPUT1", "Frame2", 1680, 840, 1215, 375},
    {"Shape2(1)", "Frame2", 240, 480, 2655, 735},
    {"REC_button", "Frame2", 120, 1680, 495, 375},
    {"Button_REC", "Frame2", 120, 1680, 495, 375},
    {"MODE_button", "Frame2", 2520, 1680, 495, 375},
    {"UP_button", "Frame2", 1320, 1920, 495, 375},
    {"button_up", "Frame2", 1320, 1920, 495, 375},
    {"LEFT_button", "Frame2", 600, 2160, 495, 375},
    {"RIGHT_button", "Frame2", 2040, 2160, 495, 375},
    {"DOWN_button", "Frame2", 1320, 2520, 495, 375},
    {"RPM1(1)", "TABLE_LOAD1", 840, 360, 615, 255},
    {"RPM16(8)", "TABLE_LOAD1", 840 + 7 * 600, 360 + 15 * 240, 615, 255},
    {"RPM16(0)", "TABLE_LOAD1", 120, 360 + 15 * 240, 735, 255},
    {"RPM3(9)", "TABLE_LOAD2", 840, 360 + 2 * 240, 615, 255},
    {"RPM1(17)", "TABLE_LOAD2", 120, 360, 735, 255},
    {"COL0(0)", "TABLE_LOAD1", 120, 120, 735, 255},
    {"COL0(12)", "TABLE_LOAD2", 840 + 3 * 600, 120, 615, 255},
};

// Each control is checked for its parent and its exact pixel geometry. The client area is checked
// for its design size, and the window for its title.
TEST_F(LayoutTest, ControlsStandAtTheirDesignPositions) {
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.name);
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(p.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(p.parent));
        // TwipsRect must agree with the geometry the window computes, so both sides use the same
        // conversion from twips to pixels.
        EXPECT_EQ(control->geometry(), TwipsRect(p.left, p.top, p.width, p.height));
    }
    // 780 by 520 pixels is the size this test expects for the client area at load.
    EXPECT_EQ(window->client->size(), QSize(780, 520));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Korvadyne Darovuradu Systems"));
}

// Checks that the window already creates the controls that the later features reach by name. It
// also checks the valid index ranges of the accessors and the captions of a few cells.
TEST_F(LayoutTest, EveryNamedControlOfLaterSubsystemsExists) {
    const char* names[] = {"Car2",          "Car4",          "Car6",         "Car8",
                           "LED_TPS",       "AFRgauge",      "AFR_display",  "RPM_label",
                           "RPM_Capture",   "CAPTure_Label", "RxData_Label", "Current_Status",
                           "Errors_Label",  "OUTPUT_LABEL",  "AuxLabel",     "DataTest",
                           "Spare_Capture", "REFS(0)",       "REFS(16)",     "current(0)",
                           "current(16)",   "points(1)",     "points(16)",   "COL0(17)",
                           "Label7(2)",     "Label7(3)"};
    for (const char* name : names) {
        EXPECT_NE(window->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    }
    // These throws mark the valid index ranges. REFS stops at 16, points starts at 1, RPM rows run
    // 1 to 16, RPM columns stop at 17, LCD stops at 2, and Car starts at 2.
    EXPECT_THROW(window->REFs_Frame->REFS(17), std::out_of_range);
    EXPECT_THROW(window->REFs_Frame->points(0), std::out_of_range);
    EXPECT_THROW(window->RPM(1, 18), std::out_of_range);
    EXPECT_THROW(window->RPM(17, 1), std::out_of_range);
    EXPECT_THROW(window->LCD(3), std::out_of_range);
    EXPECT_THROW(window->Car(1), std::out_of_range);
    // The accessor takes the row first and the column second, so RPM(5, 12) is the control named
    // RPM5(12).
    EXPECT_EQ(window->RPM(5, 12)->objectName(), QStringLiteral("RPM5(12)"));
    EXPECT_EQ(window->COL0(17)->text(), QStringLiteral("Table2"));
    EXPECT_EQ(window->RPM(1, 17)->text(), QStringLiteral("AUX"));
    EXPECT_EQ(window->RPM(1, 0)->text(), QStringLiteral("IDLE"));
}

// The control found at the centre of `control` from the client area, as a click would.
QWidget* TopmostAt(form1& window, QWidget* control) {
    // childAt takes coordinates in the client's own system, so the centre is mapped from the
    // control to the client first.
    const QPoint centre = control->mapTo(window.client, control->rect().center());
    // childAt gives the deepest visible widget at the point, so a label inside a frame can come
    // back instead of the frame itself.
    return window.client->childAt(centre);
}

// Counts a hit on any descendant as a hit on outer, because TopmostAt may land on a child of the
// panel. A null result, where no widget lies at the point, is never a match.
bool IsOrContains(QWidget* outer, QWidget* found) {
    return found != nullptr && (found == outer || outer->isAncestorOf(found));
}

// Checks the stacking order, which decides which panel a click reaches. Key_Pressed lies inside
// Frame2's area but must stay above it, and Image3 must stay above the other two images.
TEST_F(LayoutTest, PanelsLieOverOneAnotherAsDesigned) {
    EXPECT_TRUE(IsOrContains(window->Key_Pressed, TopmostAt(*window, window->Key_Pressed)));
    EXPECT_TRUE(IsOrContains(window->Image3, TopmostAt(*window, window->Image3)));
    // Connecting shows DataFRAME, which must then cover the logo images that share its area.
    Connect(1);
    EXPECT_TRUE(IsOrContains(window->DataFRAME, TopmostAt(*window, window->Image1)));
    // MSChart1 spans from left 3360 to past the Car column, so when shown it must cover both
    // Frame1 and Car7.
    window->MSChart1->show();
    EXPECT_TRUE(IsOrContains(window->MSChart1, TopmostAt(*window, window->Frame1)));
    EXPECT_TRUE(IsOrContains(window->MSChart1, TopmostAt(*window, window->Car7)));
    window->MSChart1->hide();
    // With the chart hidden, Frame1 must stay above the table pages that share its rectangle.
    EXPECT_TRUE(IsOrContains(window->Frame1, TopmostAt(*window, window->TABLE_LOAD1)));
    window->Frame1->hide();
    window->TABLE_LOAD1->show();
    window->TABLE_LOAD2->show();
    // TABLE_LOAD1 must be above both Strip1 and TABLE_LOAD2 at that point, since childAt returns
    // only one widget.
    EXPECT_TRUE(IsOrContains(window->TABLE_LOAD1, TopmostAt(*window, window->Strip1)));
    // The point (5, 5) lies inside the pad label, so the check asserts that the label itself, and
    // not a control at the same spot, takes the click.
    const QPoint onUpKey =
        window->Frame2->padLabel(PadKey::Up)->mapTo(window->client, QPoint(5, 5));
    EXPECT_EQ(window->client->childAt(onUpKey), window->Frame2->padLabel(PadKey::Up));
}

// One expected menu item: its objectName, its caption including any & mnemonic, its shortcut
// (empty for none) and whether it starts enabled.
struct MenuItemCase {
    const char* name;
    const char* caption;
    QKeySequence shortcut;
    bool enabled;
};

// The main window with every feature installed, as the program has it.
class InstalledLayoutTest : public LayoutTest {
  protected:
    // The subsystems are built only after the base fixture has made the window, because they
    // install their items and steps into that window.
    void SetUp() override {
        LayoutTest::SetUp();
        subsystems = std::make_unique<InstalledSubsystems>(
            *window, state, log,
            SubsystemsPlatform{platform, printer, FakeMapChartFactory(&chart)});
    }
    // Destroys the subsystems explicitly at teardown, so the items and steps they put into the
    // window are taken out at that point.
    void TearDown() override { subsystems.reset(); }

    // Members are destroyed in reverse order of declaration, so subsystems goes before the log and
    // printer it was given.
    LogBuffer log;
    FakePrinter printer;
    FakeMapChart* chart = nullptr;
    std::unique_ptr<InstalledSubsystems> subsystems;
};

// Checks every item's caption, shortcut and enabled state, then the order of the top-level menus
// and of the Functions menu. LoadLOG and ViewLog are the only items expected to start disabled.
TEST_F(InstalledLayoutTest, TheMenuBarHasItsItemsCaptionsAndShortcuts) {
    const MenuItemCase items[] = {
        {"LoadMap", "Save Map", {}, true},
        {"TuningTime", "Tuning Time", {}, true},
        {"exit", "Exit", QKeySequence(Qt::CTRL | Qt::Key_F4), true},
        {"COM1", "COM port# &1", QKeySequence(Qt::Key_F1), true},
        {"COM2", "COM port# &2", QKeySequence(Qt::Key_F2), true},
        {"COM3", "COM port# &3", QKeySequence(Qt::Key_F3), true},
        {"COM4", "COM port# &4", QKeySequence(Qt::Key_F4), true},
        {"COM5", "COM port# &5", QKeySequence(Qt::Key_F5), true},
        {"COM6", "COM port# &6", QKeySequence(Qt::Key_F6), true},
        {"disconnect", "&Disconnect", QKeySequence(Qt::Key_F7), true},
        {"menu_Fuel", "Load Maps", {}, true},
        {"MatrixTable", "Matrix Tables", {}, true},
        {"Graph3D", "Graph 3D", {}, true},
        {"menu_Ignition", "Ignition Maps", {}, true},
        {"Fuel_correction_maps", "Fuel Maps", {}, true},
        {"menu_Pump", "Accel Pump", {}, true},
        {"TempMaps", "Temp Maps", {}, true},
        {"menu_aux", "Aux Outputs", {}, true},
        {"Menu_Options", "Options", {}, true},
        {"Menu_Setup", "Setup", {}, true},
        {"Menu_ECU", "ECU Setup", {}, true},
        {"Menu_DATA", "DATA Screens", {}, true},
        {"Menu_Start", "Start Screen", {}, true},
        {"AfrAnalysis", "AFR Cell &Analysis", {}, true},
        {"RecordedDrives", "Recorded &Drives", {}, true},
        {"LogExplorer", "Log E&xplorer", {}, true},
        {"MapCompare", "Map &Compare", {}, true},
        {"LoadLOG", "Load ECU Log", {}, false},
        {"ViewLog", "View ECU Log", {}, false},
        {"hotkeys", "&Quick keys", {}, true},
        {"Help1", "Help", {}, true},
        {"About", "About", {}, true},
    };
    for (const MenuItemCase& c : items) {
        SCOPED_TRACE(c.name);
        QAction* item = Item(c.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(item->shortcut(), c.shortcut);
        EXPECT_EQ(item->isEnabled(), c.enabled);
    }

    // Collects the captions of the top-level menus in order, so both order and spelling are
    // compared at once.
    QStringList bar;
    for (QAction* entry : window->menuBar()->actions()) {
        bar << entry->text();
    }
    EXPECT_EQ(bar, (QStringList{"File", "Co&nnect System", "F&unctions", " &3D Chart",
                                "&DATA Gauges", "Data &LOGGER", "&ECU Logger", "&Help"}));

    // Separators are written as "-" so that the grouping of the Functions menu is compared
    // together with its order.
    QStringList functions;
    for (QAction* entry : window->Main_Functions->actions()) {
        functions << (entry->isSeparator() ? QStringLiteral("-") : entry->objectName());
    }
    EXPECT_EQ(functions,
              (QStringList{"menu_Fuel", "MatrixTable", "Graph3D", "-", "menu_Ignition",
                           "Fuel_correction_maps", "menu_Pump", "TempMaps", "menu_aux", "-",
                           "Menu_Options", "Menu_Setup", "Menu_ECU", "-", "Menu_DATA", "Menu_Start",
                           "AfrAnalysis", "RecordedDrives", "LogExplorer", "MapCompare"}));
    // These names must exist as separator actions, so they can be found by name even though they
    // show no caption.
    for (const char* separator : {"Space", "test1", "test2", "test3", "test5"}) {
        ASSERT_NE(Item(separator), nullptr) << separator;
        EXPECT_TRUE(Item(separator)->isSeparator()) << separator;
    }
}

// The expected lists give the order in which each step list runs its steps. The window's own steps
// stay when the features go, and every feature step is removed.
TEST_F(InstalledLayoutTest, TheStepsRunInTheOrderTheConsoleRunsThem) {
    MainWindowSteps& steps = window->Steps();
    EXPECT_EQ(steps.afterEachFrame.Names(),
              (std::vector<std::string>{"programmer screen", "decode", "REFs marker",
                                        "function page", "REFs values", "matrix grids",
                                        "AFR analysis", "arm display tick"}));
    EXPECT_EQ(steps.atDisplayTick.Names(),
              (std::vector<std::string>{"live display", "ECU log menu", "quick log stop mark"}));
    EXPECT_EQ(steps.ecuLogArrived.Names(),
              (std::vector<std::string>{"acknowledge", "ECU log menu"}));

    // Every feature takes back what it registered when it goes.
    subsystems.reset();
    // Only the window's own three steps remain: the features' steps are removed from between them,
    // and the rest keep their order.
    EXPECT_EQ(steps.afterEachFrame.Names(),
              (std::vector<std::string>{"programmer screen", "decode", "arm display tick"}));
    EXPECT_TRUE(steps.atDisplayTick.Names().empty());
    EXPECT_EQ(Item("LoadMap"), nullptr);
    EXPECT_EQ(Item("ECUlogger"), nullptr);
    EXPECT_NE(Item("exit"), nullptr);
}

// A feature window opened beside the main window keeps MainWindowActive true, even when it takes
// focus. A feature opened in the main window's place sets the flag to false.
TEST_F(InstalledLayoutTest, AWindowBesideTheMainWindowLeavesItActiveOneInItsPlaceDoesNot) {
    window->Form_Load();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(window->Flags().MainWindowActive);

    Item("AfrAnalysis")->trigger();
    QWidget* analysis = nullptr;
    // The analysis window is found among the top-level widgets by its objectName and its
    // visibility, since triggering the item does not hand it back.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "AfrAnalysis" && top->isVisible()) {
            analysis = top;
        }
    }
    ASSERT_NE(analysis, nullptr);
    analysis->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(analysis));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Flags().MainWindowActive) << "its live display goes on beside it";

    // The Gauges item, and so its expected effect on the flag, needs no wait for activation.
    Item("Gauges")->trigger(); // opens in the main window's place
    EXPECT_FALSE(window->Flags().MainWindowActive);
}

// This test runs without the installed subsystems, so F2 and F7 are handled by the window's own
// connect and disconnect items.
TEST_F(LayoutTest, TheMenuShortcutsConnectAndDisconnect) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F2);
    // "write *" is the greeting sent right after the port opens.
    EXPECT_EQ(port.history(), (std::vector<std::string>{"open 2", "write *"}));
    QTest::keyClick(window.get(), Qt::Key_F7);
    EXPECT_FALSE(port.isOpen());
}

// Checks the look of a window that has just loaded and is not connected: captions, which panels
// are shown, the checked disconnect item, and the three timers.
TEST_F(LayoutTest, TheWindowLoadsDisconnected) {
    EXPECT_EQ(Lcd(1), "NO CONNECTION");
    EXPECT_EQ(Lcd(2), "");
    EXPECT_EQ(Caption(window->BuFFer_Out), "No Connection");
    EXPECT_TRUE(IsShown(window->Frame1));
    EXPECT_TRUE(IsShown(window->Strip1));
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             window->REFs_Frame, window->Label_Ref, window->MSChart1, window->TABLE_LOAD1,
             window->TABLE_LOAD2, window->DataFRAME, window->DataLABEL, window->HELP_Label2,
             window->BuFFer_Out, window->REFs_OUTput, window->Frame2->AFRgauge}) {
        EXPECT_FALSE(IsShown(hidden)) << hidden->objectName().toStdString();
    }
    EXPECT_TRUE(Item("disconnect")->isChecked());
    EXPECT_FALSE(state.LinkConnected);
    // Only Timer1 runs at load. Timer2 and Timer3 keep their intervals but stay disarmed until
    // something arms them.
    EXPECT_TRUE(window->Timer1().isArmed());
    EXPECT_FALSE(window->Timer2().isArmed());
    EXPECT_FALSE(window->Timer3().isArmed());
    EXPECT_EQ(window->Timer1().intervalMs(), 250);
    EXPECT_EQ(window->Timer2().intervalMs(), 1000);
    EXPECT_EQ(window->Timer3().intervalMs(), 50);
    EXPECT_EQ(window->ProgramStartTime.hour, 9);
    EXPECT_EQ(window->ProgramStartTime.second, 15);
    // The strip chart starts with a span of 16 and holds no points yet.
    EXPECT_EQ(window->Strip1->span(), 16);
    EXPECT_EQ(window->Strip1->pointCount(), 0);
    EXPECT_TRUE(window->KeyPreview());
    EXPECT_EQ(window->HELP_Label1->toPlainText(),
              QStringLiteral("- Function keys -\n"
                             "  (F1) to (F6) - Connect to Korvadyne E.C.U. via COM #1 to #6\n"
                             "       (F7)    - Disconnect Korvadyne E.C.U. \n"
                             "\n"
                             "  (Ctrl + F4)  - EXIT Program"));
}

// After growing the client by half in both directions, edges and font sizes scale by 1.5. For
// example, LCD(1) at (240, 480, 2655, 375) twips in Frame2 is (16, 32, 177, 25) pixels at design
// size, which becomes (24, 48, 265.5, 37.5) and rounds to (24, 48, 266, 38).
TEST_F(LayoutTest, ControlsAndFontsScaleWithTheWindow) {
    const int lcdFont = window->LCD(1)->font().pixelSize();
    // Adding half the client's height to the window height grows only the client by 260 pixels.
    // The ASSERT below checks that the result is 1170 by 780.
    window->resize(window->width() * 3 / 2, window->height() + window->client->height() / 2);
    ASSERT_EQ(window->client->size(), QSize(1170, 780));
    // Edges scale: Frame2 (8, 24)-(217, 241) becomes (12, 36)-(326, 362).
    EXPECT_EQ(window->Frame2->geometry(), QRect(12, 36, 314, 326));
    EXPECT_EQ(window->LCD(1)->geometry(), QRect(24, 48, 266, 38));
    // The font is compared against the rounded value, so a font of 15 pixels expects 23.
    EXPECT_EQ(window->LCD(1)->font().pixelSize(), static_cast<int>(std::lround(lcdFont * 1.5)));
}

} // namespace
} // namespace kv::test
