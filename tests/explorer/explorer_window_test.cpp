// SPDX-License-Identifier: GPL-3.0-or-later
// "Korvadyne Log Explorer" on fakes: sources from files, a folder and the current log, each
// shown or hidden; the filters and conditions; the histogram; find and the logger; the hover;
// the pictures and the CSV.

#include "explorer/explorer_drives.h"
#include "explorer/explorer_window.h"
#include "explorer_fixtures.h"
#include "fake_clock.h"
#include "fake_dialogs.h"
#include "tables/matrix_dump.h"
#include "temp_folder.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <qcustomplot.h>

namespace kv {
namespace {

using test::ExplorerRecord;
using test::LoggerLog;
using test::LoggerRecord;

// The grids after a table load with StatusE 0 on the vacuum page.
class LoadedGrid : public MapGridSource {
  public:
    // The rows are the captions for StatusE 0 with the last flag false, the same call
    // ExplorerAxes(0) in the fixtures makes for each row.
    std::string RowHeader(int row) const override { return RowHeaderCaption(0, row, false); }
    std::string ColumnHeader(int column) const override {
        // Columns count from 1 and the load set from 0, hence column - 1; at() throws for a column
        // outside the set.
        return LoadAxisSet(0, "z").at(static_cast<std::size_t>(column - 1));
    }
    // Every cell gives the same text, whatever its row and column.
    std::string CellText(int, int) const override { return "05.00"; }
};

// A log of `count` records at RPM 1000, 1100, ... with the water rising from `water` by one
// per record.
std::string RisingLog(int count, int water) {
    // Only the title block, so the records appended below follow it directly.
    std::string text = LoggerLog({});
    for (int i = 0; i < count; ++i) {
        ExplorerRecord r;
        // RPM climbs by 100 per record: record 1 is at 1000 and record 10 at 1900.
        r.rpm = std::to_string(1000 + 100 * i);
        r.water = std::to_string(water + i);
        // The leading space and the suffix give the water field the same shape as the default in
        // ExplorerRecord.
        r.water.insert(0, 1, ' ');
        r.water += "\xB0"
                   "c";
        // Timing rises with the record too: record 10 gets 19, which the CSV test expects after
        // 1900, 8 and 35.
        r.timing = std::to_string(10 + i) + "\xB0";
        // Record numbers count from 1.
        text += LoggerRecord(i + 1, r);
    }
    return text;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // Binary mode keeps the logs' CR LF as written; the temporary stream closes and flushes at the
    // end of the statement.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file byte for byte, so tests can search the saved text as it is on disk.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ExplorerWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed time, so the time in Caption is known in advance.
        clock.set(DateTime{2024, 5, 17, 14, 5, 9});
        WriteFile(folder / "a.KVL", RisingLog(10, 85)); // water 85..94
        WriteFile(folder / "b.KVL", RisingLog(4, 60));  // water 60..63
        // One damaged record between two whole ones.
        WriteFile(folder / "c.kvl",
                  LoggerLog({LoggerRecord(1, {}), "# 2\t2500\t'\r\n", LoggerRecord(3, {})}));
        // Not a log, so the folder test expects it left out, leaving three sources.
        WriteFile(folder / "notes.txt", "no log");
        // The current log: RPM 1000, 1100, 1200 with water 95, 96, 97; the hover test aims at its
        // second record.
        log.text = RisingLog(3, 95);
        // As the tests use them: the file chooser answers chosenFiles, the folder chooser answers
        // the temporary folder, opening a stretch appends its text and record to `opened`, and the
        // drive list answers `drives`.
        window = std::make_unique<LogExplorerWindow>(LogExplorerContext{
            state, log, std::make_shared<LoadedGrid>(), dialogs, clock, folder.path().string(),
            [this](const std::string&) { return chosenFiles; },
            [this](const std::string&) { return folder.path().string(); },
            [this](const std::string& text, int record) { opened.emplace_back(text, record); },
            [this] { return drives; }, nullptr});
        // A fixed size, so the pixel positions taken in the hover test come from a plot laid out
        // the same way each run.
        window->resize(1100, 700);
        window->Show();
    }

    ConsoleState state;
    LogBuffer log;
    FakeDialogs dialogs;
    FakeClock clock;
    kv::testing::TempFolder folder;
    // What the open-logs chooser returns; each test sets it before clicking OpenLogsButton.
    std::vector<std::string> chosenFiles;
    // One entry per stretch opened: the log text and the record the logger's cursor starts on.
    std::vector<std::pair<std::string, int>> opened;
    std::vector<DriveSourceChoice> drives;
    std::unique_ptr<LogExplorerWindow> window;
};

// a gives 10 samples, b 4 and the current log 3: 17 in all.
TEST_F(ExplorerWindowTest, EverySourceShownIsPlottedAndAHiddenOneIsNot) {
    chosenFiles = {(folder / "a.KVL").string(), (folder / "b.KVL").string()};
    window->OpenLogsButton->click();
    window->CurrentLogButton->click();
    ASSERT_EQ(window->SourceCount(), 3u);
    EXPECT_EQ(window->ShownSamples(), 17u);
    EXPECT_EQ(window->ScatterPoints(), 17u);

    // Unticking b in the list hides its 4 samples from the plot and the counts.
    window->SourceList->item(1)->setCheckState(Qt::Unchecked);
    // 17 less b's 4 leaves 13.
    EXPECT_EQ(window->ShownSamples(), 13u);
    EXPECT_EQ(window->ScatterPoints(), 13u);
    // Ticking b again brings its points back.
    window->SourceList->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(window->ScatterPoints(), 17u);

    // Coloured by source: one graph per source, each in its colour.
    window->SetColourField(std::nullopt);
    // With no colour field the plot colours by source, so the 17 points split over one graph per
    // source.
    EXPECT_EQ(window->Plot->graphCount(), 3);
    EXPECT_EQ(window->ScatterPoints(), 17u);
}

// The folder adds a.KVL, b.KVL and c.kvl.
TEST_F(ExplorerWindowTest, AFolderAddsItsLogsWithTheirDamagedRecordsCounted) {
    window->OpenFolderButton->click();
    ASSERT_EQ(window->SourceCount(), 3u); // a.KVL, b.KVL, c.kvl; not notes.txt
    EXPECT_EQ(window->Source(2).name, "c.kvl");
    EXPECT_EQ(window->Source(2).damaged, 1u);
    EXPECT_NE(window->SourceList->item(2)->text().toStdString().find("1 damaged"),
              std::string::npos);
    // 10 + 4 + 2: c's damaged record is counted but gives no sample.
    EXPECT_EQ(window->ShownSamples(), 16u);
}

TEST_F(ExplorerWindowTest, ConditionsAndTheAfrFiltersDropSamplesAndSayHowMany) {
    window->OpenFolderButton->click();
    ExplorerFilter filter;
    filter.ranges = {{SampleField::Water, Comparison::Above, 90}};
    window->SetFilter(filter);
    // Of the folder's 16 samples only a's records 7 to 10 have water above 90, so 12 are dropped.
    EXPECT_EQ(window->ShownSamples(), 4u); // a's 91..94
    EXPECT_EQ(window->ScatterPoints(), 4u);
    // One dropped count per range condition, in their order.
    EXPECT_EQ(window->Counts().ranges, std::vector<std::uint64_t>{12});
    EXPECT_EQ(window->ConditionList->item(0)->text().toStdString(), "Water > 90  (12 dropped)");

    // The AFR analysis's filters drop the cold b (below 70) and the first frames in a cell.
    filter.ranges.clear();
    // The AFR filters are on but CellSettled is off, so here ColdWater alone drops samples.
    filter.afrFilters = true;
    filter.afr.Set(AfrFilter::CellSettled, false);
    window->SetFilter(filter);
    // b's water 60..63 is below 70: 4 dropped, and 16 - 4 leaves 12 shown.
    EXPECT_EQ(window->Counts().afr[static_cast<std::size_t>(AfrFilter::ColdWater)], 4u);
    EXPECT_EQ(window->ShownSamples(), 12u);
    EXPECT_NE(window->FilterBoxes[static_cast<std::size_t>(AfrFilter::ColdWater)]
                  ->text()
                  .toStdString()
                  .find("(4 dropped)"),
              std::string::npos);

    // The histogram counts what the filters let through.
    window->SetView(ExplorerView::Histogram);
    // Water in 4 bins.
    window->SetHistogramField(SampleField::Water, 4);
    // The histogram total equals the samples shown.
    EXPECT_EQ(window->HistogramShown().total, 12u);

    // A condition that moves the bins far from where they were brings them into view: the
    // axes show every bin and the tallest bar.
    filter.afrFilters = false;
    // Only b's 60 and 61 are below 62; a's and c's water is 85 or more.
    filter.ranges = {{SampleField::Water, Comparison::Below, 62}};
    window->SetFilter(filter);
    const Histogram& shown = window->HistogramShown();
    ASSERT_EQ(shown.total, 2u); // b's 60 and 61
    const QCPRange x = window->Plot->xAxis->range();
    // The first bar's middle is low + half and the last bar's is BinLow(last) + half; both must
    // lie inside the x range.
    const double half = shown.width / 2; // a bar stands at the middle of its bin
    EXPECT_LE(x.lower, shown.low + half);
    EXPECT_GE(x.upper, shown.BinLow(shown.counts.size() - 1) + half);
    const std::uint64_t tallest = *std::max_element(shown.counts.begin(), shown.counts.end());
    // The y axis must reach at least the tallest bar.
    EXPECT_GE(window->Plot->yAxis->range().upper, static_cast<double>(tallest));
}

// b is opened before a; only a has water above 90, so it alone gives a stretch.
TEST_F(ExplorerWindowTest, FindListsStretchesAndOpensTheLoggerOnTheFirstRecord) {
    chosenFiles = {(folder / "b.KVL").string(), (folder / "a.KVL").string()};
    window->OpenLogsButton->click();
    ExplorerFilter filter;
    filter.ranges = {{SampleField::Water, Comparison::Above, 90}};
    window->SetFilter(filter);
    window->FindButton->click();
    ASSERT_EQ(window->Stretches().size(), 1u);
    EXPECT_EQ(window->StretchTable->item(0, 0)->text().toStdString(), "a.KVL");
    // Water is 85 + (record - 1), so above 90 means records 7 to 10: first 7, last 10, four
    // records.
    EXPECT_EQ(window->StretchTable->item(0, 1)->text().toStdString(), "7");
    EXPECT_EQ(window->StretchTable->item(0, 2)->text().toStdString(), "10");
    EXPECT_EQ(window->StretchTable->item(0, 3)->text().toStdString(), "4");
    window->OpenStretchButton->click();
    ASSERT_EQ(opened.size(), 1u);
    // The logger gets a.KVL's whole text and the stretch's first record.
    EXPECT_EQ(opened[0].first, RisingLog(10, 85));
    EXPECT_EQ(opened[0].second, 7);
}

// Water runs 86..93 over eight frames, so above 90 are frames 6 to 8, and the stretch opens at
// record 6.
TEST_F(ExplorerWindowTest, ARecordedDriveIsASourceWithItsTimes) {
    drives.push_back({"Drive 2026-12-13 19:42:07", [] {
                          std::vector<DriveFrame> frames(8);
                          for (std::size_t i = 0; i < frames.size(); ++i) {
                              // Frames 200 ms apart from 5000 to 6400, the values the Time axis
                              // plots.
                              frames[i].ms = 5000 + 200 * static_cast<std::int64_t>(i);
                              frames[i].rpm = 2000;
                              frames[i].water = static_cast<std::int16_t>(86 + i);
                              frames[i].afr = 14.0f;
                          }
                          // The third argument is the text the logger gets when a stretch of this
                          // drive is opened, as the last check shows.
                          return SourceFromDriveFrames("Drive 2026-12-13 19:42:07", frames,
                                                       "the drive as a log");
                      }});
    // Shown again after `drives` is filled; the drive button is expected visible then.
    window->Show();
    EXPECT_FALSE(window->DriveButton->isHidden());
    // Adds the first drive in the list.
    window->AddDriveSource(0);
    ASSERT_EQ(window->SourceCount(), 1u);
    EXPECT_EQ(window->ShownSamples(), 8u);
    window->SetAxes(SampleField::Time, SampleField::Water);
    EXPECT_EQ(window->ScatterPoints(), 8u);
    ExplorerFilter filter;
    filter.ranges = {{SampleField::Water, Comparison::Above, 90}}; // frames 6, 7 and 8
    window->SetFilter(filter);
    // Find and OpenStretch called directly, not through their buttons.
    window->Find();
    ASSERT_EQ(window->Stretches().size(), 1u);
    window->OpenStretch(0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(std::string("the drive as a log"), 6));
}

TEST_F(ExplorerWindowTest, HoverNamesTheSourceRecordAndValues) {
    window->CurrentLogButton->click();
    window->SetAxes(SampleField::Rpm, SampleField::Water);
    window->Plot->replot();
    // The current log's second record: 1100 rpm, water 96.
    const QPointF at(window->Plot->xAxis->coordToPixel(1100),
                     window->Plot->yAxis->coordToPixel(96));
    // The pixel of record 2's point, so the hover text names that record and its values.
    const std::string text = window->PointTextAt(at);
    EXPECT_NE(text.find("Current log, record 2:"), std::string::npos) << text;
    EXPECT_NE(text.find("RPM 1100"), std::string::npos) << text;
    EXPECT_NE(text.find("Water 96"), std::string::npos) << text;
    // 40 pixels off on each axis no point is near, and the text is empty.
    EXPECT_EQ(window->PointTextAt(at + QPointF(40, 40)), "");
}

TEST_F(ExplorerWindowTest, PicturesCarryTheCaptionAndTheCsvTheSamplesShown) {
    chosenFiles = {(folder / "a.KVL").string()};
    window->OpenLogsButton->click();
    ExplorerFilter filter;
    // a's records 9 and 10 have water 93 and 94: two samples.
    filter.ranges = {{SampleField::Water, Comparison::AtLeast, 93}};
    window->SetFilter(filter);
    // With no axes set the caption reads AFR over RPM, coloured by Load, then the sources, filters
    // and the clock's time.
    EXPECT_EQ(window->Caption(),
              "AFR over RPM, colour Load; sources: a.KVL; filters: Water >= 93; May 17, 2024, "
              "14:05");
    for (const char* name : {"plot.png", "plot.svg", "plot.pdf"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(window->SavePlot((folder / name).string()));
        // Over 1000 bytes for each format, so each file holds more than an empty picture.
        EXPECT_GT(std::filesystem::file_size(folder / name), 1000u);
    }
    // SVG escapes ">" as "&gt;", so this finds the caption's filter text in the picture.
    EXPECT_NE(ReadFile(folder / "plot.svg").find("Water &gt;= 93"), std::string::npos);

    // The save dialog answers this path.
    dialogs.answerFile((folder / "samples.csv").string());
    window->ExportCsvButton->click();
    const std::string csv = ReadFile(folder / "samples.csv");
    // Three newlines: one title line and the two samples.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3); // the title and two samples
    // Record 10: RPM 1900, load 8, throttle 35, timing 19, output 2.38, water 94.
    EXPECT_NE(csv.find("a.KVL,1900,8,35,19,2.38,94,"), std::string::npos) << csv;
}

} // namespace
} // namespace kv
