// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "ui/widgets/place_window.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QImage>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolTip>
#include <fstream>
#include <sstream>

namespace kv::test {
namespace {

// Reads in binary so the "\r\n" line ends stay as written, letting tests search for them.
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
    // Nothing is collected until Start is pressed or the link is up, so the window opens paused
    // with nothing to pause.
    EXPECT_EQ(Source(), "Live: paused");
    EXPECT_FALSE(window->PauseButton->isEnabled());
}

TEST_F(AfrWindowTest, TheHeatMapTakesTheGridsHeadersAsTheLastTableLoadLeftThem) {
    // The heat map shows "Idle" where FakeGrid's design captions say "IDLE", so it took the
    // headers that SetUp's LoadTable(0, ...) wrote.
    EXPECT_EQ(window->HeatMap->RowHeader(1), "Idle");
    EXPECT_EQ(window->HeatMap->RowHeader(8), "Load");
    EXPECT_EQ(window->HeatMap->ColumnHeader(1), "30 Hg");
    EXPECT_EQ(window->HeatMap->ColumnHeader(16), "20psi");

    // A StatusE of 6 gives other row and load labels; the window learns of them only when it next
    // looks at the grids.
    grid->LoadTable(4 | 2, "05.00"); // a table load on an ECU of other ranges
    // One frame short of kGridCheckFrames leaves the headers as they were. The next frame reaches
    // the count, and the new headers appear on the heat map and on the target grid alike.
    Frames(AfrAnalysisWindow::kGridCheckFrames - 1, {1, 1}, "14.7");
    EXPECT_EQ(window->HeatMap->ColumnHeader(16), "20psi") << "not looked at yet";
    Frame({1, 1}, "14.7");
    EXPECT_EQ(window->HeatMap->RowHeader(16), "12000");
    EXPECT_EQ(window->HeatMap->ColumnHeader(16), "41psi");
    // Qt header index 15 is the 16th column, because Qt counts from 0 while cell positions count
    // from 1.
    EXPECT_EQ(window->TargetGrid->horizontalHeaderItem(15)->text().toStdString(), "41psi");
}

TEST_F(AfrWindowTest, BeforeATableLoadTheHeatMapShowsTheDesignRowsAndTheEcusLoadSet) {
    auto blank = std::make_shared<FakeGrid>();
    // A blank FakeGrid, as before any table load: design row captions, empty column headers and
    // empty cells. The window has no map display callback and no main window.
    AfrAnalysisWindow fresh({state, log, blank, dialogs, sound, clock, "", nullptr, nullptr});
    EXPECT_EQ(fresh.HeatMap->RowHeader(1), "IDLE");
    EXPECT_EQ(fresh.HeatMap->ColumnHeader(1), "30 Hg") << "the grids' columns are still blank";
    EXPECT_EQ(fresh.HeatMap->ColumnHeader(16), "20psi") << "StatusE 0: the 20 psi set";
    // Empty cells are no map, so there is nothing to scale into a suggested map.
    EXPECT_FALSE(fresh.SuggestedMapButton->isEnabled()) << "the grids hold no map";
}

TEST_F(AfrWindowTest, LiveFramesFillTheReportedCellWhileCollecting) {
    // 30 frames before Start add nothing to the cell.
    Frames(30, {6, 4}, "15.6");
    EXPECT_EQ(Shown({6, 4}).figure, "") << "nothing is collected before Start";

    window->StartButton->click();
    EXPECT_EQ(Source(), "Live: collecting");
    // The first 3 frames in a cell only settle, so 22 frames leave 19 samples, one below the
    // default threshold of 20.
    Frames(3 + 19, {6, 4}, "15.6");
    EXPECT_EQ(Shown({6, 4}).figure, "15.60");
    EXPECT_EQ(Shown({6, 4}).count, "19");
    EXPECT_EQ(Shown({6, 4}).background, kNoConfidenceColour) << "one short of the threshold";
    EXPECT_EQ(FilterText(AfrFilter::CellSettled), "First 3 frames in a cell (3)");

    Frames(1, {6, 4}, "15.6");
    EXPECT_EQ(Shown({6, 4}).count, "20");
    // At 20 samples the cell is confident and takes the lean colour for 15.6 against 14.7.
    EXPECT_EQ(Shown({6, 4}).background, Lean()) << "lean";
    EXPECT_EQ(window->HeatMap->LiveCell(), (CellPosition{6, 4}));
    // The suggested change is 100 x (15.6 / 14.7 - 1) = 6.12, shown as +6.1 %.
    const std::string tip = window->HeatMap->TooltipAt(window->HeatMap->CellRect({6, 4}).center());
    EXPECT_EQ(
        tip,
        "3000 rpm, 15 Hg\nMean 15.60\nMin 15.60\nMax 15.60\nStd dev 0.00\nCount 20\nTarget 14.70\n"
        "Suggested change +6.1 %");

    window->PauseButton->click();
    // While paused, frames add no samples, but the live cell still moves to wherever the frames
    // report.
    Frames(5, {6, 4}, "15.6");
    EXPECT_EQ(Shown({6, 4}).count, "20");
    EXPECT_EQ(window->HeatMap->LiveCell(), (CellPosition{6, 4})) << "the frame follows anyway";
    Frames(1, {7, 4}, "15.6");
    EXPECT_EQ(window->HeatMap->LiveCell(), (CellPosition{7, 4}));

    // Clear empties every cell and resets the filter counts to 0.
    window->ClearButton->click();
    EXPECT_EQ(Shown({6, 4}).figure, "");
    EXPECT_EQ(FilterText(AfrFilter::CellSettled), "First 3 frames in a cell (0)");
}

TEST_F(AfrWindowTest, FiltersShowTheirCountsAndSwitchingOneSortsTheSamplesAgain) {
    window->StartButton->click();
    Frames(10, {12, 11}, "14.0");        // 3 settle, 7 go in
    // StatusB 68 is 64 with the DECEL bit 4 added.
    Frames(5, {12, 11}, "19.5", 64 | 4); // DECEL: fuel cut, lean
    Frames(2, {12, 11}, "----");         // no number
    state.live = LiveAt({12, 11}, "14.0");
    // A water temperature of 40 is below 70, so the frame is dropped as warm-up.
    state.live.WaterTemp = 40;
    window->OnFrameComplete(); // warm-up
    state.live = LiveAt({12, 11}, "14.0");
    state.live.PageLetter = std::string("i"); // the ignition page: LiveRef is an RPM point
    window->OnFrameComplete();
    window->ShowCollected();

    // Of 19 frames only the 7 settled, warm, numeric, non-DECEL engine-page samples count; each
    // other frame lands in one filter's count.
    EXPECT_EQ(Shown({12, 11}).count, "7");
    EXPECT_EQ(FilterText(AfrFilter::Decel), "DECEL (5)");
    EXPECT_EQ(FilterText(AfrFilter::NotANumber), "AFR not a number (2)");
    EXPECT_EQ(FilterText(AfrFilter::ColdWater), "Water below 70\xB0 C (1)");
    EXPECT_EQ(FilterText(AfrFilter::NotEngineCell), "PG mode or page not over load (1)");
    EXPECT_EQ(FilterText(AfrFilter::Pumps), "Pumps (0)");

    // Unchecking a filter sorts all the samples again: the 5 DECEL frames now fall to the AFR band
    // filter, because 19.5 is above 18.0.
    window->FilterBoxes.at(static_cast<std::size_t>(AfrFilter::Decel))->setChecked(false);
    EXPECT_EQ(Shown({12, 11}).count, "7") << "19.5 is outside the AFR band";
    EXPECT_EQ(FilterText(AfrFilter::Decel), "DECEL (0)");
    EXPECT_EQ(FilterText(AfrFilter::AfrBand), "AFR outside 10.0 to 18.0 (fuel cut, misfire) (5)");
    window->FilterBoxes.at(static_cast<std::size_t>(AfrFilter::AfrBand))->setChecked(false);
    // With both filters off, 7 + 5 = 12 samples count. The sum is 98 + 97.5 = 195.5, and 195.5 /
    // 12 = 16.29.
    EXPECT_EQ(Shown({12, 11}).count, "12");
    EXPECT_EQ(Shown({12, 11}).figure, "16.29") << "(7 x 14.0 + 5 x 19.5) / 12";
    EXPECT_EQ(FilterText(AfrFilter::NotANumber), "AFR not a number (2)");
}

TEST_F(AfrWindowTest, ViewsAndThresholdChangeWhatTheCellsShow) {
    window->StartButton->click();
    // After the 3 settling frames, 25 samples go to {6, 4}, above the threshold, and 5 go to {2,
    // 3}, below it.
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
    // Lowering the threshold to 5 makes the 5-sample cell confident, so it takes the rich colour
    // for 13.0.
    window->ThresholdBox->setValue(5);
    EXPECT_EQ(Shown({2, 3}).background, HueColour(kRichHue)) << "rich";
}

TEST_F(AfrWindowTest, FramesRepaintOnlyTheCellsTheyChangedAFewTimesASecond) {
    window->StartButton->click();
    // Ten frames give 7 samples. The repaint records are then drained, after the paint events are
    // flushed, so only what follows is seen.
    Frames(10, {6, 4}, "15.6");
    FlushEvents();
    window->HeatMap->TakeRepaintedCells();
    window->HeatMap->TakePaintedRegion();

    // These frames are collected but not shown, so no cell is repainted and the count stays at 7.
    for (int i = 1; i < AfrAnalysisWindow::kShowFrames; ++i) {
        Frame({6, 4}, "15.6");
    }
    EXPECT_TRUE(window->HeatMap->TakeRepaintedCells().empty()) << "collected, not yet shown";
    EXPECT_EQ(Shown({6, 4}).count, "7");
    // This frame completes kShowFrames frames since the last showing. The 6 samples gathered since
    // then all show at once, 7 + 6 = 13, with a single repaint of that one cell.
    Frame({6, 4}, "15.6");
    EXPECT_EQ(Shown({6, 4}).count, "13") << "shown with the sixth frame";
    EXPECT_EQ(window->HeatMap->TakeRepaintedCells(), (std::vector<CellPosition>{{6, 4}}))
        << "six more samples in one cell: that cell, once";
    FlushEvents();
    EXPECT_EQ(window->HeatMap->TakePaintedRegion(), QRegion(window->HeatMap->CellRect({6, 4})))
        << "and nothing else is drawn";

    // DECEL frames are dropped, so showing them changes no cell and repaints nothing.
    Frames(4, {6, 4}, "15.6", 64 | 4);
    EXPECT_TRUE(window->HeatMap->TakeRepaintedCells().empty()) << "dropped: no cell changes";
    EXPECT_EQ(FilterText(AfrFilter::Decel), "DECEL (4)");
    // The live frame moves from {6, 4} to {6, 5}, so both cells are repainted, though {6, 5} gets
    // no sample while it settles.
    Frames(1, {6, 5}, "15.6");
    EXPECT_EQ(window->HeatMap->TakeRepaintedCells(), (std::vector<CellPosition>{{6, 4}, {6, 5}}))
        << "the frame moves; the new cell still settles";
}

TEST_F(AfrWindowTest, ALogFromAFileOrTheCurrentLogIsPlacedOnTheGridsAxes) {
    RecordValues idle;
    idle.rpm = "0950";
    idle.load = "-20 Hg";
    idle.afr = "13.2";
    // 25 idle records at 950 rpm and -20 Hg, followed by a record cut short, which is counted as
    // damaged and skipped.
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
    // Opening a log makes it the source and pauses live collection, which is why Start is enabled
    // again afterwards.
    window->OpenLogButton->click();
    ASSERT_EQ(dialogs.openRequests().size(), 1u);
    EXPECT_EQ(dialogs.openRequests()[0].filter, "LOG files (*.KVL)");
    EXPECT_EQ(Source(), "Log: drive.KVL, 26 records, 1 damaged skipped");
    // 25 good records, less the 3 settling ones, give 22 samples.
    EXPECT_EQ(Shown({2, 3}).count, "22") << "950 rpm, 20 Hg; 3 records settle";
    EXPECT_EQ(Shown({2, 3}).figure, "13.20");
    EXPECT_TRUE(window->StartButton->isEnabled()) << "live collection paused";

    dialogs.answerFile((folder / "missing.KVL").string());
    // A file that cannot be read beeps and shows the reason, and the log already shown stays the
    // source.
    window->OpenLogButton->click();
    EXPECT_EQ(sound.beeps(), 1);
    EXPECT_EQ(Source(), "Log: drive.KVL, 26 records, 1 damaged skipped") << "kept";
    EXPECT_TRUE(Message().starts_with("Cannot open missing.KVL: ")) << Message();

    log.text = Record(1, idle) + Record(2, idle) + Record(3, idle) + Record(4, idle);
    // The current log is read from the shared log buffer: its 4 records, less 3 settling, leave 1
    // sample.
    window->CurrentLogButton->click();
    EXPECT_EQ(Source(), "Log: the current log, 4 records, 0 damaged skipped");
    EXPECT_EQ(Shown({2, 3}).count, "1");
}

TEST_F(AfrWindowTest, TargetsAreEditedInPlaceAndSavedAndOpenedAsCsv) {
    window->StartButton->click();
    Frames(3 + 20, {6, 4}, "15.6");
    // Qt's row 5, column 3 is cell {6, 4}, because the target grid counts from 0.
    QTableWidgetItem* item = window->TargetGrid->item(5, 3);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), "14.7");
    // Setting the target to the measured 15.6 puts the cell on target at once.
    item->setText(QStringLiteral("15.6"));
    EXPECT_DOUBLE_EQ(window->Analysis().Target({6, 4}), 15.6);
    EXPECT_EQ(Shown({6, 4}).background, HueColour(kOnTargetHue));

    // Text that is no AFR beeps, puts the last good target back in the cell and says why.
    item->setText(QStringLiteral("rich"));
    EXPECT_EQ(sound.beeps(), 1);
    EXPECT_EQ(item->text().toStdString(), "15.6") << "the cell shows its target again";
    EXPECT_EQ(Message(),
              "Target 3000 rpm, 15 Hg not changed: \"rich\" is not an AFR from 1.0 to 99.9");
    // A decimal comma is accepted and the cell shows the value again with a point.
    item->setText(QStringLiteral("14,5"));
    EXPECT_DOUBLE_EQ(window->Analysis().Target({6, 4}), 14.5) << "a decimal comma";
    EXPECT_EQ(item->text().toStdString(), "14.5");
    EXPECT_EQ(Message(), "");
    // Set back to 15.6 so the saved file shows it in row 3000, column 4.
    item->setText(QStringLiteral("15.6"));

    testing::TempFolder folder;
    dialogs.answerFile((folder / "targets.csv").string());
    window->SaveTargetsButton->click();
    const std::string saved = FileText(folder / "targets.csv");
    EXPECT_TRUE(saved.starts_with("RPM,30 Hg,25 Hg,")) << saved.substr(0, 40);
    EXPECT_NE(saved.find("\r\n3000,14.7,14.7,14.7,15.6,14.7,"), std::string::npos);

    // A local edit to {1, 1} is replaced when the saved file, which holds 14.7 there, is opened.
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
    // {6, 4} reaches 20 samples and is confident. {2, 3} has only 5 and is left as the grids hold
    // it.
    Frames(3 + 5, {2, 3}, "13.0");
    ASSERT_TRUE(window->SuggestedMapButton->isEnabled());
    window->SuggestedMapButton->click();
    ASSERT_EQ(shownMaps.size(), 1u);
    const std::string& text = shownMaps[0];
    // The time and date come from the fake clock set in SetUp, 14:05:09, shown as 02:05:09 pm.
    const std::string header =
        "Korvadyne AFR Suggested Map - \t02:05:09 pm   Friday, May 17, 2024\r\n\r\n";
    ASSERT_TRUE(text.starts_with(header));
    const std::string dump = text.substr(header.size());
    ASSERT_EQ(dump.size(), 1280u);
    // Cell {row, column} is dump index (row - 1) x 16 + (column - 1). 5.00 x 15.6 / 14.7 = 5.306,
    // written as 05.31.
    EXPECT_EQ(DumpCellText(dump, 5 * 16 + 4), "05.31") << "5.00 x 15.6 / 14.7";
    EXPECT_EQ(DumpCellText(dump, 1 * 16 + 3), "05.00") << "below the threshold: unchanged";
    EXPECT_EQ(DumpCellText(dump, 1), "05.00");

    // Grid cells of "." hold no map. Once kGridCheckFrames frames have passed, the window looks at
    // the grids again and disables the button.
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
    // The row for 3000 rpm, 15 Hg has 20 samples, a mean, minimum and maximum of 15.60, a spread
    // of 0.00, a target of 14.70, a change of 6.1 and the suggested 05.31.
    EXPECT_NE(csv.find("\r\n3000,3000,15 Hg,20,15.60,15.60,15.60,0.00,14.70,6.1,05.31\r\n"),
              std::string::npos);

    dialogs.answerFile((folder / "heat.png").string());
    window->SavePngButton->click();
    const QImage image(QString::fromStdString((folder / "heat.png").string()));
    // The picture is drawn at the heat map's own size.
    EXPECT_EQ(image.size(), window->HeatMap->size());
    const QRect lean = window->HeatMap->CellRect({6, 4});
    const Rgb expected = Lean();
    // Both pixels lie inside the lean cell, one near its bottom and one near its top corner. They
    // match the lean colour because the picture leaves out the live cell's frame.
    EXPECT_EQ(image.pixelColor(lean.left() + 4, lean.bottom() - 3),
              QColor(expected.r, expected.g, expected.b));
    EXPECT_EQ(image.pixelColor(lean.left() + 2, lean.top() + 2),
              QColor(expected.r, expected.g, expected.b))
        << "the live cell is framed in the window, not in the picture";
    // The legend under the cells runs from the full rich colour to the full lean one.
    bool rich = false;
    bool leanEnd = false;
    // Every pixel below the lean cell is scanned for the two end colours.
    for (int y = lean.bottom() + 1; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            rich = rich || c == QColor(46, 92, 230);
            leanEnd = leanEnd || c == QColor(230, 46, 46);
        }
    }
    EXPECT_TRUE(rich && leanEnd) << "a colour legend in the picture";

    // View 3 is the count view, so the copied grid holds sample counts.
    window->ViewButtons[3]->setChecked(true);
    window->CopyButton->click();
    const std::string copied = QApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(copied.starts_with("Sample count  |  Live  |  threshold 20, dead band "))
        << copied.substr(0, 80);
    EXPECT_NE(copied.find("\r\nRPM\t30 Hg\t25 Hg\t"), std::string::npos);
    // Row 3000 has 20 samples in column 4 and 0 in every other cell before it.
    EXPECT_NE(copied.find("\r\n3000\t0\t0\t0\t20\t0\t"), std::string::npos);
    // No beep, since no export failed.
    EXPECT_EQ(sound.beeps(), 0);
}

TEST_F(AfrWindowTest, LiveCollectionStartsWhenTheWindowOpensWithTheLinkUp) {
    // With the link up when the window first shows, collection starts by itself.
    state.LinkConnected = true;
    AfrAnalysisWindow fresh({state, log, grid, dialogs, sound, clock, "", nullptr, nullptr});
    fresh.Show();
    EXPECT_EQ(fresh.SourceLabel->text().toStdString(), "Live: collecting");
    // A pause by the user survives closing and reopening the window.
    fresh.PauseButton->click();
    fresh.close();
    fresh.Show();
    EXPECT_EQ(fresh.SourceLabel->text().toStdString(), "Live: paused") << "paused by the user";

    // Opened before the link came up: the first frame starts it.
    state.LinkConnected = false;
    // Opened while the link is down, the window stays paused, and the first frame that arrives
    // with the link up starts collection.
    AfrAnalysisWindow early({state, log, grid, dialogs, sound, clock, "", nullptr, nullptr});
    early.Show();
    EXPECT_EQ(early.SourceLabel->text().toStdString(), "Live: paused");
    state.LinkConnected = true;
    state.live = LiveAt({6, 4}, "15.6");
    early.OnFrameComplete();
    EXPECT_EQ(early.SourceLabel->text().toStdString(), "Live: collecting");
}

TEST_F(AfrWindowTest, ALogSetsTheLiveSamplesAsideAndStartBringsThemBack) {
    window->StartButton->click();
    // 33 frames give 30 samples after settling. The message counts all 33 frames as live samples
    // kept aside.
    Frames(3 + 30, {6, 4}, "15.6");
    RecordValues idle;
    idle.rpm = "0950";
    idle.load = "-20 Hg";
    log.text = Record(1, idle) + Record(2, idle) + Record(3, idle) + Record(4, idle);
    window->CurrentLogButton->click();
    // The log's samples replace the live ones: the log lies at another cell, so {6, 4} shows
    // nothing.
    EXPECT_EQ(Shown({6, 4}).figure, "");
    EXPECT_EQ(Source(), "Log: the current log, 4 records, 0 damaged skipped; 33 live samples "
                        "kept aside (Start goes back to them)");
    window->StartButton->click();
    // Start brings back the 30 samples kept aside.
    EXPECT_EQ(Shown({6, 4}).count, "30");
    EXPECT_EQ(Source(), "Live: collecting");
}

TEST_F(AfrWindowTest, AConsoleLogShowsTheStatusFiltersAsNotApplicable) {
    // A lift-off record: 4500 rpm, -24 Hg, throttle at 0 % and 19.5 AFR, with a status text. The
    // console log carries no DECEL or page data, so those filters cannot apply and are disabled.
    RecordValues lift;
    lift.rpm = "4500";
    lift.load = "-24 Hg";
    lift.tps = " 00%";
    lift.afr = "19.5";
    lift.status = "RPMcrs";
    for (int n = 1; n <= 10; ++n) {
        log.text += Record(n, lift);
    }
    window->CurrentLogButton->click();
    EXPECT_EQ(FilterText(AfrFilter::Decel), "DECEL (n/a: not in this log)");
    EXPECT_FALSE(window->FilterBoxes.at(static_cast<std::size_t>(AfrFilter::Decel))->isEnabled());
    EXPECT_EQ(FilterText(AfrFilter::NotEngineCell), "PG mode or page not over load (n/a: not in "
                                                    "this log)");
    // Throttle at 0 % and 4500 rpm, above 1500 rpm, put all 10 records under overrun.
    EXPECT_EQ(FilterText(AfrFilter::Overrun), "Overrun: T.P.S. 2 % or less above 1500 rpm (10)");
    EXPECT_EQ(Shown({9, 2}).figure, "") << "the fuel cut stays out of 4500 rpm, 25 Hg";

    // At 5000 rpm overrun no longer applies, and all 10 records fall to the AFR band instead,
    // because 19.5 is above 18.0.
    window->OverrunRpmBox->setValue(5000);
    EXPECT_EQ(FilterText(AfrFilter::Overrun), "Overrun: T.P.S. 2 % or less above 5000 rpm (0)");
    EXPECT_EQ(FilterText(AfrFilter::AfrBand), "AFR outside 10.0 to 18.0 (fuel cut, misfire) (10)");
    // A top of 20.0 lets 19.5 through: 10 records, less 3 settling, give 7.
    window->AfrHighBox->setValue(20.0);
    EXPECT_EQ(Shown({9, 2}).figure, "19.50") << "let through: 7 after settling";
    EXPECT_EQ(Shown({9, 2}).count, "7");

    window->StartButton->click();
    // Live frames carry the status bits, so DECEL applies and is enabled again.
    EXPECT_EQ(FilterText(AfrFilter::Decel), "DECEL (0)") << "live frames carry it";
    EXPECT_TRUE(window->FilterBoxes.at(static_cast<std::size_t>(AfrFilter::Decel))->isEnabled());
}

TEST_F(AfrWindowTest, FilesThatCannotBeUsedSayWhichAndWhyInTheWindow) {
    testing::TempFolder folder;
    // Writes the bytes to a file in the temporary folder and returns that file's path for the
    // dialog to answer with.
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).string();
    };
    std::string row = "14.7";
    // Rows of 15 values each, so the first row already fails.
    for (int i = 1; i < 15; ++i) {
        row += ",14.7";
    }
    std::string fifteen;
    for (int r = 0; r < 16; ++r) {
        fifteen += row + "\r\n";
    }
    struct Case {
        QPushButton* button;
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {window->OpenTargetsButton, write("cols.csv", fifteen),
         "Cannot open cols.csv: no 16 x 16 table of AFR values, row 1 has 15 values, not 16"},
        {window->OpenTargetsButton, write("empty.csv", ""),
         "Cannot open empty.csv: no 16 x 16 table of AFR values, the file is empty"},
        {window->OpenLogButton, write("nul.KVL", Record(1, RecordValues{}) + std::string(3, '\0')),
         "Cannot open nul.KVL: binary data (NUL bytes)"},
        {window->OpenLogButton, write("notes.KVL", "NOTES: nothing logged\r\n"),
         "Cannot open notes.KVL: it holds no log records"},
    };
    int beeps = 0;
    for (const Case& c : cases) {
        dialogs.answerFile(c.path);
        c.button->click();
        // Each refused file beeps once more and shows its own reason, while the source shown stays
        // as it was.
        EXPECT_EQ(sound.beeps(), ++beeps) << c.path;
        EXPECT_EQ(Message(), c.message);
        EXPECT_TRUE(window->MessageLabel->isVisibleTo(window.get()));
        EXPECT_EQ(Source(), "Live: paused") << "the source shown stays";
    }
    // A header of "RPM" and 16 "L" labels, then 16 rows labelled 1000, each holding 16 values of
    // 14,5, all separated by semicolons.
    std::string german = "RPM";
    for (int i = 0; i < 16; ++i) {
        german += ";L";
    }
    german += "\r\n";
    for (int r = 0; r < 16; ++r) {
        german += "1000";
        for (int i = 0; i < 16; ++i) {
            german += ";14,5";
        }
        german += "\r\n";
    }
    dialogs.answerFile(write("de.csv", german));
    window->OpenTargetsButton->click();
    // The file is read, its decimal commas give 14.5, and the message is cleared and hidden.
    EXPECT_DOUBLE_EQ(window->Analysis().Target({3, 3}), 14.5);
    EXPECT_EQ(Message(), "");
    EXPECT_FALSE(window->MessageLabel->isVisibleTo(window.get()));
}

TEST_F(AfrWindowTest, TheDeadBandLeavesCellsOnTargetAsTheyAre) {
    window->StartButton->click();
    // 14.88 / 14.7 - 1 = 1.22 %, inside the default dead band of 2 %, so the cell keeps its map
    // value and shows the on-target colour.
    Frames(3 + 20, {6, 4}, "14.88"); // +1.2 %
    Frames(3 + 20, {6, 5}, "15.6");  // +6.1 %
    window->SuggestedMapButton->click();
    ASSERT_EQ(shownMaps.size(), 1u);
    // The dump is the last 1280 characters of the shown text, after the caption.
    const std::string dump = shownMaps[0].substr(shownMaps[0].size() - 1280);
    EXPECT_EQ(DumpCellText(dump, 5 * 16 + 4), "05.00") << "+1.2 %: within 2 %";
    EXPECT_EQ(DumpCellText(dump, 5 * 16 + 5), "05.31");
    EXPECT_EQ(Shown({6, 4}).background, HueColour(kOnTargetHue));

    // With a dead band of 1 %, 1.22 % lies outside it: 5.00 x 14.88 / 14.7 = 5.061, written as
    // 05.06.
    window->DeadBandBox->setValue(1.0);
    window->SuggestedMapButton->click();
    ASSERT_EQ(shownMaps.size(), 2u);
    EXPECT_EQ(DumpCellText(shownMaps[1].substr(shownMaps[1].size() - 1280), 5 * 16 + 4), "05.06");
    EXPECT_NE(Shown({6, 4}).background, HueColour(kOnTargetHue)) << "no longer on target";
}

TEST_F(AfrWindowTest, ATooltipShownFollowsItsCellsNewSamples) {
    window->StartButton->click();
    Frames(3 + 20, {6, 4}, "15.6");
    const QPoint centre = window->HeatMap->CellRect({6, 4}).center();
    // A tooltip event at the cell's centre shows the cell's tooltip, just as hovering would.
    QHelpEvent help(QEvent::ToolTip, centre, window->HeatMap->mapToGlobal(centre));
    QApplication::sendEvent(window->HeatMap, &help);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("3000 rpm, 15 Hg\n")));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Count 20")));
    // Further frames in the same cell need no settling, so 20 + 6 = 26, and the tooltip on screen
    // is updated.
    Frames(6, {6, 4}, "15.6");
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Count 26"))) << "refreshed while shown";
    // The tooltip is hidden so that it cannot show through into a later test.
    QToolTip::hideText();
}

TEST_F(AfrWindowTest, TheHeatMapAndItsPictureCarryACaption) {
    window->ViewButtons[2]->setChecked(true);
    // The caption names the view, the source, the threshold and dead band, and the fake clock's
    // date and time.
    EXPECT_EQ(window->HeatMap->Caption(), "Suggested fuel change %  |  Live  |  threshold 20, dead "
                                          "band \xB1"
                                          "2 %  |  17 May 2024, 14:05");
    // Both the threshold and the source shown in the caption follow the window's settings.
    window->ThresholdBox->setValue(8);
    RecordValues values;
    log.text = Record(1, values);
    window->CurrentLogButton->click();
    EXPECT_EQ(window->HeatMap->Caption(), "Suggested fuel change %  |  Log the current log  |  "
                                          "threshold 8, dead band \xB1"
                                          "2 %  |  17 May 2024, 14:05");
}

TEST_F(AfrWindowTest, ALongLogNameNeitherWidensTheWindowNorHidesARow) {
    const QSize before = window->minimumSizeHint();
    testing::TempFolder folder;
    const std::string name = std::string(150, 'x') + ".KVL";
    std::ofstream(folder / name, std::ios::binary) << Record(1, RecordValues{});
    dialogs.answerFile((folder / name).string());
    window->OpenLogButton->click();
    // The 150-character name is shortened with "..." to under 100 characters, so the window's
    // minimum size stays the same and the last row stays inside the heat map.
    EXPECT_LT(Source().size(), 100u) << Source();
    EXPECT_NE(Source().find("..."), std::string::npos);
    EXPECT_EQ(window->minimumSizeHint(), before);
    EXPECT_EQ(window->HeatMap->CellAt(window->HeatMap->CellRect({16, 1}).center()),
              (CellPosition{16, 1}));
    EXPECT_LE(window->HeatMap->CellRect({16, 16}).bottom(), window->HeatMap->height());
}

// The window on the screens a tuner's laptop has, beside the main window as the console places
// it (centred, 780 x 520 and its frame).
TEST_F(AfrWindowTest, TheWindowFitsASmallScreenAndOpensBesideTheMainWindowWhereThereIsRoom) {
    const QSize minimum = window->minimumSizeHint();
    const QSize preferred = window->sizeHint();
    // The window must fit a 1366 x 768 screen, leaving room for a title bar and a task bar.
    EXPECT_LE(minimum.width(), 1366 - 40);
    EXPECT_LE(minimum.height(), 768 - 80) << "with a title bar and a task bar";
    EXPECT_LE(preferred.width(), 552) << "beside the main window on 1920 x 1080";
    EXPECT_LE(preferred.height(), 1080 - 80);

    // The size of a window frame, added to the window's sizes the way PlaceBeside receives them.
    const QSize frame(8, 30);
    struct Case {
        QSize screen;
        bool beside;
    };
    const Case cases[] = {
        {{1366, 768}, false}, {{1600, 1200}, false}, {{1920, 1080}, true}, {{2560, 1440}, true}};
    for (const Case& c : cases) {
        const QRect screen(QPoint(0, 0), c.screen);
        const QSize mainSize(800, 570);
        // The main window is centred on the screen as 800 x 570.
        const QRect main(QPoint((c.screen.width() - mainSize.width()) / 2,
                                (c.screen.height() - mainSize.height()) / 2),
                         mainSize);
        const QRect place = PlaceBeside(screen, main, preferred + frame, minimum + frame, 8);
        EXPECT_TRUE(screen.contains(place)) << c.screen.width();
        EXPECT_GE(place.width(), minimum.width() + frame.width()) << c.screen.width();
        // The window overlaps the main window only on screens too narrow to place it beside it.
        EXPECT_EQ(place.intersects(main), !c.beside) << c.screen.width();
        if (!c.beside) {
            // At the screen's edge, as narrow as it goes: the least of the main window covered.
            EXPECT_EQ(place.width(), minimum.width() + frame.width()) << c.screen.width();
            EXPECT_TRUE(place.right() == screen.right() || place.left() == screen.left());
        }
    }
}

// Every text of a cell fits the cell: the figure and the count in a font small enough, with a
// decimal fewer where that is not enough, and never without its sign or its "%".
TEST(AfrCellText, FitsTheCellAtEverySizeAndKeepsItsSign) {
    struct Value {
        CellView view;
    };
    const CellView values[] = {
        {"+32.7%", "+33%", "20", HueColour(kLeanHue)},
        {"-11.5%", "-11%", "1234", HueColour(kRichHue)},
        {"-100.0%", "-100%", "99999", HueColour(kRichHue)},
        {"+0.8%", "+1%", "45", HueColour(kOnTargetHue)},
        {"-0.12", "-0.1", "20", HueColour(kOnTargetHue)},
        {"+10.25", "+10.3", "20", HueColour(kLeanHue)},
        {"14.82", "14.8", "5", kNoConfidenceColour},
        {"123456", "123456", "", kNoConfidenceColour},
    };
    const QSize sizes[] = {{20, 14}, {23, 15}, {27, 23}, {32, 20}, {45, 29}, {60, 40}, {120, 60}};
    for (const CellView& value : values) {
        for (const QSize size : sizes) {
            // Every value is fitted at every size. The text shown must fit its box, keep its first
            // character and its "%", and be either the full figure or the short one.
            const CellTextFit fit = FitCellText(value, size);
            const std::string where = value.figure + " in " + std::to_string(size.width()) + "x" +
                                      std::to_string(size.height());
            EXPECT_LE(TextWidth(fit.figureFont, fit.figure), fit.figureBox.width()) << where;
            EXPECT_LE(fit.figureBox.right(), size.width() - 1) << where;
            EXPECT_TRUE(fit.figure.toStdString() == value.figure ||
                        fit.figure.toStdString() == value.shortFigure)
                << where << ": " << fit.figure.toStdString();
            EXPECT_EQ(fit.figure.front(), QChar::fromLatin1(value.figure.front())) << where;
            EXPECT_EQ(fit.figure.endsWith('%'), value.figure.ends_with('%')) << where;
            EXPECT_LE(TextWidth(fit.countFont, fit.count), fit.countBox.width()) << where;
            EXPECT_LE(fit.countBox.bottom(), size.height() - 1) << where;
        }
    }
    // The count view has no count line: its number stands in the middle of the whole cell.
    const CellTextFit count = FitCellText({"45", "45", "", HueColour(kOnTargetHue)}, {30, 24});
    // With an empty count, the figure box takes the cell's whole height of 24.
    EXPECT_EQ(count.figureBox.height(), 24);
    // A cell of a window made larger shows "+32.7%" whole.
    EXPECT_EQ(FitCellText(values[0], {60, 40}).figure.toStdString(), "+32.7%");
}

TEST(AfrAnalysisOwner, FramesCostNothingUntilTheWindowIsFirstShown) {
    ConsoleState state;
    LogBuffer log;
    FakeDialogs dialogs;
    FakeSound sound;
    FakeClock clock;
    AfrAnalysisOwner owner(
        {state, log, std::make_shared<FakeGrid>(), dialogs, sound, clock, "", nullptr, nullptr});
    // A frame before the first Show creates no window.
    owner.OnFrameComplete();
    EXPECT_EQ(owner.Window(), nullptr);
    owner.Show();
    ASSERT_NE(owner.Window(), nullptr);
    AfrAnalysisWindow* window = owner.Window();
    owner.Window()->close();
    // Showing again after a close reuses the same window, made visible once more.
    owner.Show();
    EXPECT_EQ(owner.Window(), window) << "one window for the run";
    EXPECT_TRUE(window->isVisible());
}

} // namespace
} // namespace kv::test
