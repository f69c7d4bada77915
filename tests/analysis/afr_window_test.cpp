// The AFR analysis window on fakes: its place beside the main window, the heat map laid out like
// the grids, live collection frame by frame with its filters and counts, the views and the
// threshold, the repaints one frame causes, logs, the target table, the suggested map and the
// exports.

#include "afr_window_fixture.h"
#include "analysis/afr_analysis_install.h"
#include "analysis/afr_export.h"
#include "fake_clock.h"
#include "flush_events.h"
#include "temp_folder.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <fstream>
#include <sstream>

namespace kv::test {
namespace {

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(AfrWindowTest, OpensWithItsCaptionAndLeavesTheMainWindowShown) {
    EXPECT_EQ(window->windowTitle().toStdString(), "Korvadyne AFR Analysis");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(mainWindow.isVisible()) << "the grids and the analysis are watched together";
    EXPECT_EQ(Source(), "Live: paused");
    EXPECT_FALSE(window->PauseButton->isEnabled());
}

TEST_F(AfrWindowTest, TheHeatMapTakesTheGridsHeadersAsTheLastTableLoadLeftThem) {
    EXPECT_EQ(window->HeatMap->RowHeader(1), "Idle");
    EXPECT_EQ(window->HeatMap->RowHeader(8), "Load");
    EXPECT_EQ(window->HeatMap->ColumnHeader(1), "30 Hg");
    EXPECT_EQ(window->HeatMap->ColumnHeader(16), "20psi");

    grid->LoadTable(4 | 2, "05.00"); // a table load on an ECU of other ranges
    Frames(AfrAnalysisWindow::kGridCheckFrames - 1, {1, 1}, "14.7");
    EXPECT_EQ(window->HeatMap->ColumnHeader(16), "20psi") << "not looked at yet";
    Frame({1, 1}, "14.7");
    EXPECT_EQ(window->HeatMap->RowHeader(16), "12000");
    EXPECT_EQ(window->HeatMap->ColumnHeader(16), "41psi");
    EXPECT_EQ(window->TargetGrid->horizontalHeaderItem(15)->text().toStdString(), "41psi");
}

TEST_F(AfrWindowTest, BeforeATableLoadTheHeatMapShowsTheDesignRowsAndTheEcusLoadSet) {
    auto blank = std::make_shared<FakeGrid>();
    AfrAnalysisWindow fresh({state, log, blank, dialogs, sound, clock, "", nullptr, nullptr});
    EXPECT_EQ(fresh.HeatMap->RowHeader(1), "IDLE");
    EXPECT_EQ(fresh.HeatMap->ColumnHeader(1), "30 Hg") << "the grids' columns are still blank";
    EXPECT_EQ(fresh.HeatMap->ColumnHeader(16), "20psi") << "StatusE 0: the 20 psi set";
    EXPECT_FALSE(fresh.SuggestedMapButton->isEnabled()) << "the grids hold no map";
}

TEST_F(AfrWindowTest, LiveFramesFillTheReportedCellWhileCollecting) {
    Frames(30, {6, 4}, "15.6");
    EXPECT_EQ(Shown({6, 4}).figure, "") << "nothing is collected before Start";

    window->StartButton->click();
    EXPECT_EQ(Source(), "Live: collecting");
    Frames(3 + 19, {6, 4}, "15.6");
    EXPECT_EQ(Shown({6, 4}).figure, "15.60");
    EXPECT_EQ(Shown({6, 4}).count, "19");
    EXPECT_EQ(Shown({6, 4}).background, kNoConfidenceColour) << "one short of the threshold";
    EXPECT_EQ(FilterText(AfrFilter::CellSettled), "First 3 frames in a cell (3)");

    Frames(1, {6, 4}, "15.6");
    EXPECT_EQ(Shown({6, 4}).count, "20");
    EXPECT_EQ(Shown({6, 4}).background, DeviationColour(15.6f - 14.7)) << "lean";
    EXPECT_EQ(window->HeatMap->LiveCell(), (CellPosition{6, 4}));
    const std::string tip = window->HeatMap->TooltipAt(window->HeatMap->CellRect({6, 4}).center());
    EXPECT_EQ(tip, "Mean 15.60\nMin 15.60\nMax 15.60\nStd dev 0.00\nCount 20\nTarget 14.70\n"
                   "Suggested change +6.1 %");

    window->PauseButton->click();
    Frames(5, {6, 4}, "15.6");
    EXPECT_EQ(Shown({6, 4}).count, "20");
    EXPECT_EQ(window->HeatMap->LiveCell(), (CellPosition{6, 4})) << "the frame follows anyway";
    Frames(1, {7, 4}, "15.6");
    EXPECT_EQ(window->HeatMap->LiveCell(), (CellPosition{7, 4}));

    window->ClearButton->click();
    EXPECT_EQ(Shown({6, 4}).figure, "");
    EXPECT_EQ(FilterText(AfrFilter::CellSettled), "First 3 frames in a cell (0)");
}

TEST_F(AfrWindowTest, FiltersShowTheirCountsAndSwitchingOneSortsTheSamplesAgain) {
    window->StartButton->click();
    Frames(10, {12, 11}, "14.0");        // 3 settle, 7 go in
    Frames(5, {12, 11}, "19.5", 64 | 4); // DECEL: fuel cut, lean
    Frames(2, {12, 11}, "----");         // no number
    state.live = LiveAt({12, 11}, "14.0");
    state.live.WaterTemp = 40;
    window->OnFrameComplete(); // warm-up
    state.live = LiveAt({12, 11}, "14.0");
    state.live.PageLetter = std::string("i"); // the ignition page: LiveRef is an RPM point
    window->OnFrameComplete();
    window->ShowCollected();

    EXPECT_EQ(Shown({12, 11}).count, "7");
    EXPECT_EQ(FilterText(AfrFilter::Decel), "DECEL (5)");
    EXPECT_EQ(FilterText(AfrFilter::NotANumber), "AFR not a number (2)");
    EXPECT_EQ(FilterText(AfrFilter::ColdWater), "Water below 70\xB0 C (1)");
    EXPECT_EQ(FilterText(AfrFilter::NotEngineCell), "PG mode or page not over load (1)");
    EXPECT_EQ(FilterText(AfrFilter::Pumps), "Pumps (0)");

    window->FilterBoxes.at(static_cast<std::size_t>(AfrFilter::Decel))->setChecked(false);
    EXPECT_EQ(Shown({12, 11}).count, "12");
    EXPECT_EQ(Shown({12, 11}).figure, "16.29") << "(7 x 14.0 + 5 x 19.5) / 12";
    EXPECT_EQ(FilterText(AfrFilter::Decel), "DECEL (0)");
    EXPECT_EQ(FilterText(AfrFilter::NotANumber), "AFR not a number (2)");
}

TEST_F(AfrWindowTest, ViewsAndThresholdChangeWhatTheCellsShow) {
    window->StartButton->click();
    Frames(3 + 25, {6, 4}, "15.6");
    Frames(3 + 5, {2, 3}, "13.0");
    struct Case {
        std::size_t button;
        const char* lean;
        const char* rich;
    };
    const Case cases[] = {
        {1, "+0.90", ""}, {2, "+6.1%", ""}, {3, "25", "5"}, {0, "15.60", "13.00"}};
    for (const Case& c : cases) {
        window->ViewButtons.at(c.button)->setChecked(true);
        EXPECT_EQ(Shown({6, 4}).figure, c.lean) << c.button;
        EXPECT_EQ(Shown({2, 3}).figure, c.rich) << c.button;
    }
    EXPECT_EQ(Shown({2, 3}).background, kNoConfidenceColour);
    window->ThresholdBox->setValue(5);
    EXPECT_EQ(Shown({2, 3}).background, DeviationColour(13.0 - 14.7)) << "rich";
    EXPECT_EQ(DeviationColour(13.0 - 14.7), HueColour(kRichHue));
}

TEST_F(AfrWindowTest, FramesRepaintOnlyTheCellsTheyChangedAFewTimesASecond) {
    window->StartButton->click();
    Frames(10, {6, 4}, "15.6");
    FlushEvents();
    window->HeatMap->TakeRepaintedCells();
    window->HeatMap->TakePaintedRegion();

    for (int i = 1; i < AfrAnalysisWindow::kShowFrames; ++i) {
        Frame({6, 4}, "15.6");
    }
    EXPECT_TRUE(window->HeatMap->TakeRepaintedCells().empty()) << "collected, not yet shown";
    EXPECT_EQ(Shown({6, 4}).count, "7");
    Frame({6, 4}, "15.6");
    EXPECT_EQ(Shown({6, 4}).count, "13") << "shown with the sixth frame";
    EXPECT_EQ(window->HeatMap->TakeRepaintedCells(), (std::vector<CellPosition>{{6, 4}}))
        << "six more samples in one cell: that cell, once";
    FlushEvents();
    EXPECT_EQ(window->HeatMap->TakePaintedRegion(), QRegion(window->HeatMap->CellRect({6, 4})))
        << "and nothing else is drawn";

    Frames(4, {6, 4}, "15.6", 64 | 4);
    EXPECT_TRUE(window->HeatMap->TakeRepaintedCells().empty()) << "dropped: no cell changes";
    EXPECT_EQ(FilterText(AfrFilter::Decel), "DECEL (4)");
    Frames(1, {6, 5}, "15.6");
    EXPECT_EQ(window->HeatMap->TakeRepaintedCells(), (std::vector<CellPosition>{{6, 4}, {6, 5}}))
        << "the frame moves; the new cell still settles";
}

TEST_F(AfrWindowTest, ALogFromAFileOrTheCurrentLogIsPlacedOnTheGridsAxes) {
    RecordValues idle;
    idle.rpm = "0950";
    idle.load = "-20 Hg";
    idle.afr = "13.2";
    std::string text = BuildLogHeader(LogRecorder::LoggerWindow, {2024, 5, 17, 9, 0, 0});
    for (int n = 1; n <= 25; ++n) {
        text += Record(n, idle);
    }
    text += "# 26\t0950\tdamaged'\r\n";
    testing::TempFolder folder;
    {
        std::ofstream file(folder / "drive.KVL", std::ios::binary);
        file << text;
    }
    window->StartButton->click();
    dialogs.answerFile((folder / "drive.KVL").string());
    window->OpenLogButton->click();
    ASSERT_EQ(dialogs.openRequests().size(), 1u);
    EXPECT_EQ(dialogs.openRequests()[0].filter, "LOG files (*.KVL)");
    EXPECT_EQ(Source(), "Log: drive.KVL, 26 records, 1 damaged skipped");
    EXPECT_EQ(Shown({2, 3}).count, "22") << "950 rpm, 20 Hg; 3 records settle";
    EXPECT_EQ(Shown({2, 3}).figure, "13.20");
    EXPECT_TRUE(window->StartButton->isEnabled()) << "live collection paused";

    dialogs.answerFile((folder / "missing.KVL").string());
    window->OpenLogButton->click();
    EXPECT_EQ(sound.beeps(), 1);
    EXPECT_EQ(Source(), "Log: drive.KVL, 26 records, 1 damaged skipped") << "kept";

    log.text = Record(1, idle) + Record(2, idle) + Record(3, idle) + Record(4, idle);
    window->CurrentLogButton->click();
    EXPECT_EQ(Source(), "Log: the current log, 4 records, 0 damaged skipped");
    EXPECT_EQ(Shown({2, 3}).count, "1");
}

TEST_F(AfrWindowTest, TargetsAreEditedInPlaceAndSavedAndOpenedAsCsv) {
    window->StartButton->click();
    Frames(3 + 20, {6, 4}, "15.6");
    QTableWidgetItem* item = window->TargetGrid->item(5, 3);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), "14.7");
    item->setText(QStringLiteral("15.6"));
    EXPECT_DOUBLE_EQ(window->Analysis().Target({6, 4}), 15.6);
    EXPECT_EQ(Shown({6, 4}).background, HueColour(kOnTargetHue));

    item->setText(QStringLiteral("rich"));
    EXPECT_EQ(sound.beeps(), 1);
    EXPECT_EQ(item->text().toStdString(), "15.6") << "the cell shows its target again";

    testing::TempFolder folder;
    dialogs.answerFile((folder / "targets.csv").string());
    window->SaveTargetsButton->click();
    const std::string saved = FileText(folder / "targets.csv");
    EXPECT_TRUE(saved.starts_with("RPM,30 Hg,25 Hg,")) << saved.substr(0, 40);
    EXPECT_NE(saved.find("\r\n3000,14.7,14.7,14.7,15.6,14.7,"), std::string::npos);

    window->TargetGrid->item(0, 0)->setText(QStringLiteral("12"));
    dialogs.answerFile((folder / "targets.csv").string());
    window->OpenTargetsButton->click();
    EXPECT_EQ(window->TargetGrid->item(0, 0)->text().toStdString(), "14.7");
    EXPECT_DOUBLE_EQ(window->Analysis().Target({1, 1}), 14.7);
    EXPECT_EQ(dialogs.openRequests().back().initialFolder, folder.path().string())
        << "the dialogs start in the folder last used";
}

TEST_F(AfrWindowTest, TheSuggestedMapIsTheGridsMapWithConfidentCellsScaled) {
    window->StartButton->click();
    Frames(3 + 20, {6, 4}, "15.6");
    Frames(3 + 5, {2, 3}, "13.0");
    ASSERT_TRUE(window->SuggestedMapButton->isEnabled());
    window->SuggestedMapButton->click();
    ASSERT_EQ(shownMaps.size(), 1u);
    const std::string& text = shownMaps[0];
    const std::string header =
        "Korvadyne AFR Suggested Map - \t02:05:09 pm   Friday, May 17, 2024\r\n\r\n";
    ASSERT_TRUE(text.starts_with(header));
    const std::string dump = text.substr(header.size());
    ASSERT_EQ(dump.size(), 1280u);
    EXPECT_EQ(DumpCellText(dump, 5 * 16 + 4), "05.31") << "5.00 x 15.6 / 14.7";
    EXPECT_EQ(DumpCellText(dump, 1 * 16 + 3), "05.00") << "below the threshold: unchanged";
    EXPECT_EQ(DumpCellText(dump, 1), "05.00");

    grid->cells = FilledCells(std::string("."));
    Frames(AfrAnalysisWindow::kGridCheckFrames, {6, 4}, "15.6");
    EXPECT_FALSE(window->SuggestedMapButton->isEnabled()) << "no map from the ECU in the grids";
}

TEST_F(AfrWindowTest, ExportsWriteCsvAndPngAndCopyTheViewAsTabSeparatedText) {
    window->StartButton->click();
    Frames(3 + 20, {6, 4}, "15.6");
    testing::TempFolder folder;
    dialogs.answerFile((folder / "analysis.csv").string());
    window->ExportCsvButton->click();
    const std::string csv = FileText(folder / "analysis.csv");
    EXPECT_TRUE(csv.starts_with(std::string(kAnalysisCsvHeader) + "\r\n"));
    EXPECT_NE(csv.find("\r\n3000,15 Hg,20,15.60,15.60,15.60,0.00,14.70,6.1\r\n"),
              std::string::npos);

    dialogs.answerFile((folder / "heat.png").string());
    window->SavePngButton->click();
    const QImage image(QString::fromStdString((folder / "heat.png").string()));
    EXPECT_EQ(image.size(), window->HeatMap->size());
    const QRect lean = window->HeatMap->CellRect({6, 4});
    const QColor colour = image.pixelColor(lean.left() + 4, lean.bottom() - 3);
    const Rgb expected = DeviationColour(15.6f - 14.7);
    EXPECT_EQ(colour, QColor(expected.r, expected.g, expected.b));

    window->ViewButtons[3]->setChecked(true);
    window->CopyButton->click();
    const std::string copied = QApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(copied.starts_with("RPM\t30 Hg\t25 Hg\t"));
    EXPECT_NE(copied.find("\r\n3000\t0\t0\t0\t20\t0\t"), std::string::npos);
    EXPECT_EQ(sound.beeps(), 0);
}

TEST(AfrAnalysisOwner, FramesCostNothingUntilTheWindowIsFirstShown) {
    ConsoleState state;
    LogBuffer log;
    FakeDialogs dialogs;
    FakeSound sound;
    FakeClock clock;
    AfrAnalysisOwner owner(
        {state, log, std::make_shared<FakeGrid>(), dialogs, sound, clock, "", nullptr, nullptr});
    owner.OnFrameComplete();
    EXPECT_EQ(owner.Window(), nullptr);
    owner.Show();
    ASSERT_NE(owner.Window(), nullptr);
    AfrAnalysisWindow* window = owner.Window();
    owner.Window()->close();
    owner.Show();
    EXPECT_EQ(owner.Window(), window) << "one window for the run";
    EXPECT_TRUE(window->isVisible());
}

} // namespace
} // namespace kv::test
