// SPDX-License-Identifier: GPL-3.0-or-later
// The map requests on the real main window with the one shared map-dump wait: what the ECU is
// sent for each view (with the port open and closed), what the main window shows while the
// dump comes, the windows and graph they open on fake charts, exit during a wait, never two
// map windows, and chart points that name the same RPM and load as the grids for each value.

#include "app/splash_screens.h"
#include "core/picture_format.h"
#include "fake_map_chart.h"
#include "fake_printer.h"
#include "flush_events.h"
#include "form1_fixture.h"
#include "formats/log_buffer.h"
#include "live/gauges_window.h"
#include "map_dump_maker.h"
#include "maps/map_views.h"
#include "tables/map_dump_wait.h"
#include "tables/tables_install.h"
#include "temp_folder.h"
#include "ui/components/byte_text_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

namespace kv::test {
namespace {

class MapRequestTest : public Form1Test {
  protected:
    void SetUp() override {
        Form1Test::SetUp();
        wait = std::make_unique<MapDumpWait>(state, sound, timers);
        views = InstallMapViews(*window, *wait, MapGraphWidgetsOf(*window), state,
                                {{dialogs, printer, sound, clock, folder.path().string()},
                                 FakeMapChartFactory(&chart)});
    }
    void TearDown() override { views.reset(); }

    void ConnectQuietly() {
        Connect(1);
        port.clearWritten();
    }
    // The ECU answers the request from inside the wait: a frame of page "Z" carrying `dump`.
    // `inside` runs first, while the wait is running. The frame's StatusE is `statusE`.
    void AnswerWith(std::string dump, std::function<void()> inside = {}, int statusE = 0) {
        QTimer::singleShot(0, &context, [this, dump = std::move(dump), inside, statusE] {
            if (inside) {
                inside();
            }
            TestFrame frame;
            frame.Set(4, "Z");
            frame.SetCode(76, '@' + statusE);
            Feed(frame.WireWithBlock(dump.substr(0, dump.size() - 1)));
        });
    }

    FakePrinter printer;
    testing::TempFolder folder;
    std::unique_ptr<MapDumpWait> wait;
    std::unique_ptr<MapViews> views;
    FakeMapChart* chart = nullptr;
    QObject context;
};

TEST_F(MapRequestTest, SaveMapSendsHomeAndTheDumpRequestThenLoadMaps) {
    ConnectQuietly();
    std::string lcdInside, rxInside;
    QColor lcdColourInside;
    AnswerWith(MapDumpText(), [&] {
        lcdInside = Lcd(1);
        lcdColourInside = BackColour(window->LCD(1));
        rxInside = Caption(window->DataFRAME->RxData_Label);
    });
    Item("LoadMap")->trigger();

    EXPECT_EQ(port.written(), "MZt");
    EXPECT_EQ(lcdInside, "UP Loading Maps.");
    EXPECT_EQ(lcdColourInside, QColor(255, 0, 0));
    EXPECT_EQ(rxInside, "Prog");
    Form2* maps = views->MapTextWindow();
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(maps->LogText->Text(),
              "Korvadyne RQ Maps - \t09:30:15 am   Friday, May 17, 2024\r\n\r\n" + MapDumpText());
    EXPECT_FALSE(state.receiver.MapDumpReady);
    EXPECT_FALSE(window->isVisible());

    maps->Command1->click();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MapRequestTest, ClearThenReopenShowsTheNewDumpAndWithThePortClosedOnlyTheHeader) {
    const std::string header = "Korvadyne RQ Maps - \t09:30:15 am   Friday, May 17, 2024\r\n\r\n";
    ConnectQuietly();
    AnswerWith(MapDumpText());
    views->RequestMapDump();
    views->MapTextWindow()->clear->click();
    EXPECT_EQ(views->MapTextWindow()->LogText->Text(), "");
    EXPECT_EQ(views->MapTextWindow()->windowTitle(), "Korvadyne Maps");
    EXPECT_EQ(state.receiver.MapDumpText, MapDumpText()) << "clearing leaves the dump alone";
    views->MapTextWindow()->Command1->click();

    // Reopened through Save Map: the window is built afresh and shows the dump the ECU sent
    // for it, not the one before.
    std::string changed = MapDumpText();
    changed.replace(0, 5, MapCellText(9, 99));
    ASSERT_NE(changed, MapDumpText());
    AnswerWith(changed);
    Item("LoadMap")->trigger();
    ASSERT_NE(views->MapTextWindow(), nullptr);
    EXPECT_EQ(views->MapTextWindow()->LogText->Text(), header + changed);
    views->MapTextWindow()->Command1->click();

    window->disconnect_Click();
    views->RequestMapDump(); // port closed: no request, the dump is emptied first
    EXPECT_EQ(views->MapTextWindow()->LogText->Text(), header);
}

TEST_F(MapRequestTest, AMapTextMadeElsewhereOpensInTheMapTextWindowWithoutARequest) {
    ConnectQuietly();
    state.receiver.MapDumpText = MapDumpText();
    const std::string suggested = "Korvadyne AFR Suggested Map - \t09:30:15 am   Friday, May 17, "
                                  "2024\r\n\r\n" +
                                  MapDumpText().substr(0, 1280);
    views->ShowMapText(suggested);
    Form2* maps = views->MapTextWindow();
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(maps->LogText->Text(), suggested);
    EXPECT_EQ(port.written(), "") << "nothing is asked of the ECU";
    EXPECT_EQ(state.receiver.MapDumpText, MapDumpText());
    EXPECT_FALSE(window->isVisible()) << "as the map text window always does";

    dialogs.answerFile((folder / "suggested.KVM").string());
    maps->save->click();
    std::ifstream file(folder / "suggested.KVM", std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(saved, suggested + "\r\n") << "saved like any map";
    maps->Command1->click();
    EXPECT_TRUE(window->isVisible());
}

// The windows of kind W still alive, once the windows closed meanwhile are gone.
template <class W> int LiveWindows() {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
        count += qobject_cast<W*>(widget) != nullptr ? 1 : 0;
    }
    return count;
}

TEST_F(MapRequestTest, AMapTextWithUnsavedNotesIsReplacedOnlyWhenTheUserLetsItGo) {
    views->ShowMapText("first map\r\n");
    Form2* first = views->MapTextWindow();
    ASSERT_NE(first, nullptr);
    // A map text as shown or saved is replaced without a question.
    ASSERT_TRUE(views->ShowMapText("second map\r\n"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogs.questions().empty());
    Form2* second = views->MapTextWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);

    dialogs.answerInput("cam timing +2");
    second->Note_Click();
    const std::string withNotes = second->LogText->Text();
    ASSERT_NE(withNotes, "second map\r\n");

    // No: the window and its notes stay, in front.
    dialogs.answerQuestion(false);
    EXPECT_FALSE(views->ShowMapText("third map\r\n"));
    ASSERT_EQ(dialogs.questions().size(), 1u);
    EXPECT_EQ(views->MapTextWindow(), second);
    EXPECT_EQ(second->LogText->Text(), withNotes);
    EXPECT_TRUE(second->isVisible());

    // Yes: it goes through its own close handler (the main window comes back), then the new
    // text opens.
    dialogs.answerQuestion(true);
    EXPECT_TRUE(views->ShowMapText("third map\r\n"));
    EXPECT_EQ(dialogs.questions().size(), 2u);
    ASSERT_NE(views->MapTextWindow(), nullptr);
    EXPECT_EQ(views->MapTextWindow()->LogText->Text(), "third map\r\n");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(LiveWindows<Form2>(), 1);
}

TEST_F(MapRequestTest, The3DChartSendsTheDumpRequestThenLoadMaps) {
    ConnectQuietly();
    std::string lcdInside;
    AnswerWith(
        MapDumpText(), [&] { lcdInside = Lcd(1); }, 8);
    Item("Chart3d")->trigger();

    EXPECT_EQ(port.written(), "Zt");
    EXPECT_EQ(lcdInside, "Loading Chart...");
    ASSERT_NE(views->ChartWindow(), nullptr);
    EXPECT_DOUBLE_EQ(chart->data().values[4][9], MapCellNumber(10, 5));
    EXPECT_EQ(chart->data().columnLabels, ChartColumnLabels(8));
    EXPECT_FALSE(state.receiver.MapDumpReady);
}

TEST_F(MapRequestTest, TheGraphSendsOnlyTheDumpRequestAndShowsOverTheGaugeFrame) {
    ConnectQuietly();
    AnswerWith(MapDumpText());
    window->Form_KeyDown(71, 0); // G

    EXPECT_EQ(port.written(), "Z");
    EXPECT_TRUE(IsShown(window->MSChart1));
    EXPECT_FALSE(IsShown(window->Frame1));
    EXPECT_FALSE(IsShown(window->HELP_Label1));
    EXPECT_TRUE(IsShown(window->Car5));
    EXPECT_EQ(chart->rotation(), 35);
    EXPECT_EQ(chart->elevation(), 10);
    EXPECT_DOUBLE_EQ(chart->data().values[0][0], MapCellNumber(1, 1));
    EXPECT_FALSE(state.receiver.MapDumpReady);
    EXPECT_TRUE(window->isVisible());

    // G again: a fresh dump, and the graph rebuilt from it.
    port.clearWritten();
    AnswerWith(MapDumpText(1));
    Item("Graph3D")->trigger();
    EXPECT_EQ(port.written(), "Z");
    EXPECT_DOUBLE_EQ(chart->data().values[0][0], MapCellNumber(1, 1));
    EXPECT_DOUBLE_EQ(chart->data().values[15][0], MapCellNumber(1, 16));
    EXPECT_EQ(chart->data().values[0][1], 0.0) << "map row 2 did not come";
}

TEST_F(MapRequestTest, AClickOnTheGraphGivesTheKeyboardBackToKeyPressed) {
    ConnectQuietly();
    AnswerWith(MapDumpText());
    views->RequestGraph();
    window->activateWindow();
    chart->widget()->setFocusPolicy(Qt::StrongFocus);
    chart->widget()->setFocus();
    chart->press();
    FlushEvents();
    EXPECT_EQ(window->focusWidget(), window->Key_Pressed);
}

TEST_F(MapRequestTest, NothingIsSentWithThePortClosed) {
    port.clearWritten();
    state.receiver.MapDumpText = MapDumpText();
    views->RequestMapDump();
    views->MapTextWindow()->Command1->click();
    EXPECT_EQ(state.receiver.MapDumpText, "") << "every request empties the dump first";

    state.receiver.MapDumpText = MapDumpText();
    views->RequestChart();
    EXPECT_EQ(chart->data().values, MapGrid{});
    views->ChartWindow()->Command1->click();

    FakeMapChart* chartWindowChart = chart;
    views->RequestGraph();
    EXPECT_EQ(chart, chartWindowChart) << "no graph is made";
    EXPECT_FALSE(IsShown(window->MSChart1));
    EXPECT_EQ(port.written(), "");
}

TEST_F(MapRequestTest, TheGraphGivesWayToTheDisconnectedLook) {
    ConnectQuietly();
    AnswerWith(MapDumpText());
    views->RequestGraph();
    ASSERT_TRUE(IsShown(window->MSChart1));
    window->disconnect_Click();
    EXPECT_FALSE(IsShown(window->MSChart1));
    EXPECT_TRUE(IsShown(window->Frame1));
}

TEST_F(MapRequestTest, EveryMapRequestWhileAnotherWaitsSendsNothingBeepsAndOpensNothing) {
    struct Case {
        const char* waiting;    // the menu item whose request waits
        const char* sentBefore; // what it sent before its wait
        const char* sent;       // all it sent once its dump came
    };
    // The graph last: once shown, it stays.
    const Case cases[] = {
        {"LoadMap", "MZ", "MZt"},
        {"Chart3d", "Z", "Zt"},
        {"Graph3D", "Z", "Z"},
    };
    ConnectQuietly();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waiting);
        port.clearWritten();
        sound.clear();
        std::string sentInside;
        int mapTextWindowsInside = -1;
        int chartWindowsInside = -1;
        bool graphInside = true;
        AnswerWith(MapDumpText(), [&] {
            Item("LoadMap")->trigger();
            Item("Chart3d")->trigger();
            Item("Graph3D")->trigger();
            sentInside = port.written();
            mapTextWindowsInside = LiveWindows<Form2>();
            chartWindowsInside = LiveWindows<Form5>();
            graphInside = IsShown(window->MSChart1);
        });
        Item(c.waiting)->trigger();

        EXPECT_EQ(sentInside, c.sentBefore);
        EXPECT_EQ(mapTextWindowsInside, 0);
        EXPECT_EQ(chartWindowsInside, 0);
        EXPECT_FALSE(graphInside);
        EXPECT_EQ(sound.beeps(), 3) << "one refusal each";
        EXPECT_EQ(port.written(), c.sent) << "only the waiting request's keys";
        // Only the waiting request's own window, once its dump came.
        EXPECT_EQ(LiveWindows<Form2>(), c.waiting == std::string("LoadMap") ? 1 : 0);
        EXPECT_EQ(LiveWindows<Form5>(), c.waiting == std::string("Chart3d") ? 1 : 0);
        EXPECT_EQ(IsShown(window->MSChart1), c.waiting == std::string("Graph3D"));
        for (QWidget* open : {static_cast<QWidget*>(views->MapTextWindow()),
                              static_cast<QWidget*>(views->ChartWindow())}) {
            if (open != nullptr) {
                open->close();
            }
        }
        ASSERT_EQ(LiveWindows<Form2>() + LiveWindows<Form5>(), 0);
    }
}

// A map window and how the user asks for it.
struct MapWindowKind {
    const char* menuItem;
    const char* sent; // the request's keys, "t" included
    std::function<QWidget*(const MapViews&)> openWindow;
    std::function<int()> liveWindows;
};

const MapWindowKind kMapWindowKinds[] = {
    {"LoadMap", "MZt", [](const MapViews& v) -> QWidget* { return v.MapTextWindow(); },
     LiveWindows<Form2>},
    {"Chart3d", "Zt", [](const MapViews& v) -> QWidget* { return v.ChartWindow(); },
     LiveWindows<Form5>},
};

// The ways the user ends the program from the main window.
struct ExitWay {
    const char* name;
    std::function<void(form1&)> exit;
};

const ExitWay kExitWays[] = {
    {"menu", [](form1& w) { w.findChild<QAction*>(QStringLiteral("exit"))->trigger(); }},
    {"close box", [](form1& w) { w.close(); }},
    {"Ctrl+F4",
     [](form1& w) {
         // The menu's shortcut reaches the active window only.
         w.activateWindow();
         EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
         QTest::keyClick(&w, Qt::Key_F4, Qt::ControlModifier);
     }},
};

class MapExitTest : public MapRequestTest,
                    public ::testing::WithParamInterface<std::tuple<int, int>> {
  protected:
    void SetUp() override {
        MapRequestTest::SetUp();
        splashes = InstallSplashScreens(*window, platform, [this] { ++programEnds; });
    }
    void TearDown() override {
        MapRequestTest::TearDown();
        splashes.reset();
    }

    std::unique_ptr<SplashScreens> splashes;
    int programEnds = 0;
};

TEST_P(MapExitTest, ExitDuringTheWaitOpensNoWindowAndRunsNoFurtherRequest) {
    const MapWindowKind& kind = kMapWindowKinds[std::get<0>(GetParam())];
    const ExitWay& way = kExitWays[std::get<1>(GetParam())];
    ConnectQuietly();
    bool exitReturned = false;
    QTimer::singleShot(0, &context, [&] {
        way.exit(*window);
        exitReturned = true;
        if (state.LinkConnected) {
            window->disconnect_Click(); // the exit did not happen: end the wait all the same
        }
    });
    Item(kind.menuItem)->trigger();

    ASSERT_TRUE(exitReturned);
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(port.written(), std::string(kind.sent).substr(0, std::strlen(kind.sent) - 1) + "q")
        << "the request, then the goodbye, and nothing after it";
    EXPECT_EQ(kind.openWindow(*views), nullptr);
    EXPECT_EQ(kind.liveWindows(), 0);

    // Nothing more runs: no request empties the dump, sends or waits, and nothing opens.
    state.receiver.MapDumpText = MapDumpText();
    state.receiver.MapDumpReady = true;
    sound.clear();
    for (const MapWindowKind& each : kMapWindowKinds) {
        Item(each.menuItem)->trigger();
    }
    Item("Graph3D")->trigger();
    EXPECT_EQ(LiveWindows<Form2>() + LiveWindows<Form5>(), 0);
    EXPECT_FALSE(IsShown(window->MSChart1));
    EXPECT_EQ(state.receiver.MapDumpText, MapDumpText());
    EXPECT_EQ(sound.beeps(), 0);
    EXPECT_EQ(programEnds, 1);
}

INSTANTIATE_TEST_SUITE_P(EachMapWindowAndWayOut, MapExitTest,
                         ::testing::Combine(::testing::Range(0, 2), ::testing::Range(0, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             std::string name =
                                 std::string(kMapWindowKinds[std::get<0>(info.param)].menuItem) +
                                 "_" + kExitWays[std::get<1>(info.param)].name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

class MapWindowsTest : public MapRequestTest {
  protected:
    void SetUp() override {
        MapRequestTest::SetUp();
        gauges = InstallGaugesWindow(*window, state, log, timers);
    }
    void TearDown() override {
        gauges.reset();
        MapRequestTest::TearDown();
    }

    LogBuffer log;
    std::unique_ptr<GaugesWindow> gauges;
};

TEST_F(MapWindowsTest, AWindowClosedBehindAMapWindowNeverLeadsToTwoAndExitFreesEveryWindow) {
    ConnectQuietly();
    for (const MapWindowKind& kind : kMapWindowKinds) {
        SCOPED_TRACE(kind.menuItem);
        // The gauges window opens while the map request waits, so it is still open behind the
        // map window, and closing it brings the main window back.
        AnswerWith(MapDumpText(), [&] { Item("Gauges")->trigger(); });
        Item(kind.menuItem)->trigger();
        const QPointer<QWidget> first = kind.openWindow(*views);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(gauges->window(), nullptr);
        gauges->window()->Command1_Click();
        ASSERT_TRUE(window->isVisible());
        ASSERT_TRUE(first->isVisible());

        port.clearWritten();
        AnswerWith(MapDumpText(2));
        Item(kind.menuItem)->trigger();
        EXPECT_EQ(port.written(), kind.sent);
        QWidget* second = kind.openWindow(*views);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(kind.liveWindows(), 1) << "one map window of a kind";
        EXPECT_TRUE(first.isNull() || first == second);
        EXPECT_TRUE(second->isVisible());
        EXPECT_FALSE(window->isVisible());
    }
    // The new dump is what the windows show.
    EXPECT_EQ(views->MapTextWindow()->LogText->Text(),
              "Korvadyne RQ Maps - \t09:30:15 am   Friday, May 17, 2024\r\n\r\n" + MapDumpText(2));
    int chartValues = 0;
    for (const auto& row : chart->data().values) {
        chartValues += static_cast<int>(
            std::count_if(row.begin(), row.end(), [](double value) { return value != 0.0; }));
    }
    EXPECT_EQ(chartValues, 32) << "the two map rows of the new dump";

    // Exit with both map windows still open: every window goes with the program.
    window->close();
    views.reset();
    gauges.reset();
    EXPECT_EQ(LiveWindows<Form2>(), 0);
    EXPECT_EQ(LiveWindows<Form5>(), 0);
    EXPECT_EQ(LiveWindows<Form3>(), 0);
}

// The matrix grids beside the map views, so a chart can be held against the grids.
class MapLabelsTest : public MapRequestTest {
  protected:
    void SetUp() override {
        MapRequestTest::SetUp();
        tables = InstallMatrixTables(*window, *wait, MatrixGridWidgetsOf(*window), state, sound);
    }
    void TearDown() override {
        tables.reset();
        MapRequestTest::TearDown();
    }

    // Grid row and load column (both 1..16) of the cell showing each text.
    std::map<std::string, std::pair<int, int>> GridCells() const {
        std::map<std::string, std::pair<int, int>> cells;
        for (int row = 1; row <= 16; ++row) {
            for (int column = 1; column <= 16; ++column) {
                cells[Caption(window->RPM(row, column))] = {row, column};
            }
        }
        return cells;
    }

    // What a chart point says that the grid cell showing its value does not: its RPM column
    // label against the cell's row header, and its load against the cell's column header.
    // `cells` are the grids as the table load filled them (the frames after it rewrite the
    // live cell).
    std::vector<std::string> Contradictions(const std::map<std::string, std::pair<int, int>>& cells,
                                            const MapChart& shown,
                                            const std::function<std::string(int row)>& load) {
        std::vector<std::string> found;
        for (int row = 1; row <= 16; ++row) {
            for (int column = 1; column <= 16; ++column) {
                const double value = shown.data().values[row - 1][column - 1];
                const auto cell = cells.find(FormatPicture(value, "00.00"));
                const std::string point =
                    "point row " + std::to_string(row) + " column " + std::to_string(column) + ": ";
                if (cell == cells.end()) {
                    found.push_back(point + "no grid cell shows " + std::to_string(value));
                    continue;
                }
                const auto [gridRow, gridColumn] = cell->second;
                const std::string rpm = shown.data().columnLabels[column - 1];
                const std::string rowHeader = Caption(window->RPM(gridRow, 0));
                if (rpm != rowHeader) {
                    found.push_back(point + "RPM " + rpm + ", grid row " + rowHeader);
                }
                const std::string chartLoad = load(row);
                const std::string columnHeader = Caption(window->COL0(gridColumn));
                if (chartLoad != columnHeader) {
                    found.push_back(point + "load " + chartLoad + ", grid column " + columnHeader);
                }
            }
        }
        return found;
    }

    std::unique_ptr<MatrixTables> tables;
};

TEST_F(MapLabelsTest, EveryChartPointNamesTheRpmAndLoadOfTheGridCellShowingItsValue) {
    constexpr int kKeyT = 84;
    ConnectQuietly();
    for (const int statusE : {0, 4, 8, 12}) {
        SCOPED_TRACE("StatusE " + std::to_string(statusE));
        AnswerWith(MapDumpText(), {}, statusE);
        window->Form_KeyDown(kKeyT, 0);
        const auto cells = GridCells();
        ASSERT_EQ(cells.size(), 256u) << "every value of the dump differs";

        // The 3D chart window: the load of a point is its load read-out.
        AnswerWith(MapDumpText(), {}, statusE);
        Item("Chart3d")->trigger();
        Form5* chartWindow = views->ChartWindow();
        ASSERT_NE(chartWindow, nullptr);
        FakeMapChart* windowChart = chart;
        const auto readout = [&](int row) {
            // Any column: the load read-out follows the row alone.
            windowChart->choosePoint(1, row);
            return chartWindow->Label2->text().toStdString();
        };
        const auto inWindow = Contradictions(cells, *windowChart, readout);
        EXPECT_TRUE(inWindow.empty())
            << inWindow.size() << " points, first " << (inWindow.empty() ? "" : inWindow.front());
        chartWindow->Command1_Click();

        // The graph on the main window: its rows carry no load label; row r stands where the
        // chart window's row r does, on load column 17 - r.
        AnswerWith(MapDumpText(), {}, statusE);
        Item("Graph3D")->trigger();
        ASSERT_NE(views->Graph().Chart(), nullptr);
        const auto loadColumn = [&](int row) { return Caption(window->COL0(17 - row)); };
        const auto inGraph = Contradictions(cells, *views->Graph().Chart(), loadColumn);
        EXPECT_TRUE(inGraph.empty())
            << inGraph.size() << " points, first " << (inGraph.empty() ? "" : inGraph.front());
    }
}

} // namespace
} // namespace kv::test
