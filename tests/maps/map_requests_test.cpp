// The map requests on the real main window with the one shared map-dump wait: what the ECU is
// sent for each view (with the port open and closed), what the main window shows while the
// dump comes, and the windows and graph they open on fake charts.

#include "fake_map_chart.h"
#include "fake_printer.h"
#include "flush_events.h"
#include "form1_fixture.h"
#include "map_dump_maker.h"
#include "maps/map_views.h"
#include "tables/map_dump_wait.h"
#include "temp_folder.h"
#include "ui/components/byte_text_box.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <functional>
#include <iterator>

namespace kv::test {
namespace {

class MapRequestTest : public Form1Test {
  protected:
    void SetUp() override {
        Form1Test::SetUp();
        wait = std::make_unique<MapDumpWait>(state, sound, timers);
        window->Hooks().WaitForMapDump = [this] { return wait->Wait(); };
        window->Hooks().MapDumpWaiting = [this] { return wait->Waiting(); };
        views = InstallMapViews(*window, MapGraphWidgetsOf(*window), state,
                                {{dialogs, printer, sound, clock, folder.path().string()},
                                 FakeMapChartFactory(&chart)});
    }
    void TearDown() override {
        views.reset();
        window->Hooks().WaitForMapDump = nullptr;
    }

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

TEST_F(MapRequestTest, ClearThenReopenShowsTheLastDumpAgainAndWithThePortClosedOnlyTheHeader) {
    const std::string header = "Korvadyne RQ Maps - \t09:30:15 am   Friday, May 17, 2024\r\n\r\n";
    ConnectQuietly();
    AnswerWith(MapDumpText());
    views->RequestMapDump();
    views->MapTextWindow()->clear->click();
    EXPECT_EQ(views->MapTextWindow()->LogText->Text(), "");
    EXPECT_EQ(views->MapTextWindow()->windowTitle(), "Korvadyne Maps");
    EXPECT_EQ(state.receiver.MapDumpText, MapDumpText()) << "clearing leaves the dump alone";
    views->MapTextWindow()->Command1->click();

    // Reopened through Save Map: the window is built afresh and shows the map again.
    AnswerWith(MapDumpText());
    Item("LoadMap")->trigger();
    ASSERT_NE(views->MapTextWindow(), nullptr);
    EXPECT_EQ(views->MapTextWindow()->LogText->Text(), header + MapDumpText());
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

TEST_F(MapRequestTest, The3DChartSendsTheDumpRequestThenLoadMaps) {
    ConnectQuietly();
    std::string lcdInside;
    AnswerWith(
        MapDumpText(), [&] { lcdInside = Lcd(1); }, 8);
    Item("Chart3d")->trigger();

    EXPECT_EQ(port.written(), "Zt");
    EXPECT_EQ(lcdInside, "Loading Chart...");
    ASSERT_NE(views->ChartWindow(), nullptr);
    EXPECT_DOUBLE_EQ(chart->data().values[4][9], MapCellNumber(5, 10));
    EXPECT_EQ(chart->data().columnLabels, ChartColumnLabels(8));
    EXPECT_FALSE(state.receiver.MapDumpReady);
}

TEST_F(MapRequestTest, ARequestWhileAnotherWaitsSendsNothingAndBeeps) {
    ConnectQuietly();
    sound.clear();
    AnswerWith(MapDumpText(), [&] {
        Item("Graph3D")->trigger(); // the graph, while the chart's request waits
    });
    Item("Chart3d")->trigger();

    EXPECT_EQ(port.written(), "Zt"); // one dump asked for, by the chart
    EXPECT_EQ(sound.beeps(), 1);
    EXPECT_FALSE(IsShown(window->MSChart1));
    ASSERT_NE(views->ChartWindow(), nullptr);
    EXPECT_DOUBLE_EQ(chart->data().values[4][9], MapCellNumber(5, 10));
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
    EXPECT_EQ(chart->data().values[1][0], 0.0);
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

} // namespace
} // namespace kv::test
