// SPDX-License-Identifier: GPL-3.0-or-later
// The recorded drives window on fakes: the list read from a folder of recordings (each file
// summarised once), a stretch chosen on the chart, and what each button does with exactly the
// stretch; deleting; the settings; the menu item through the main window's services.

#include "analysis/afr_analysis.h"
#include "analysis/afr_filters.h"
#include "drive_fixtures.h"
#include "drives/drive_chart.h"
#include "drives/drive_settings_dialog.h"
#include "drives/drive_stretch_files.h"
#include "drives/recorded_drives_install.h"
#include "fake_dialogs.h"
#include "fake_main_window.h"
#include "fake_sound.h"
#include "logging/drive_logs.h"
#include "logging/log_csv.h"
#include "logging/log_file.h"
#include "shell/menu_places.h"
#include "temp_folder.h"
#include "ui/adapters/widget_look.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Reads the file in binary, so line ends are compared byte for byte.
std::string FileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}

// Sets a file's last write to `secondsAgo` before now.
void Age(const fs::path& path, int secondsAgo) {
    // Only the modification time changes. The window orders rows by it and compares it with the
    // run's start to spot the drive being recorded.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}

// Whole seconds since the epoch on the system clock, the unit runStartedAt is given in.
std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Each test starts with two recordings, 40 frames aged a day and 200 frames aged an hour. All
// summaries are finished, so the table is complete.
class RecordedDrivesTest : public ::testing::Test {
  protected:
    static constexpr const char* kOld = "2026-12-12_08-00-00Z.kvlink";
    static constexpr const char* kNew = "2026-12-13_18-42-07Z.kvlink";

    void SetUp() override {
        WriteFile(folder / kOld, DriveRecordingText(40));
        WriteFile(folder / kNew, DriveRecordingText(200));
        Age(folder / kOld, 86400);
        Age(folder / kNew, 3600);
        window = std::make_unique<RecordedDrivesWindow>(Context());
        window->Show();
        window->FinishSummaries();
    }

    // Each callback writes to a fixture field, so a test can read exactly what a button handed
    // over. runStartedAt is 60 s ago, so a file aged an hour predates the run and is not the one
    // being recorded.
    RecordedDrivesContext Context() {
        DriveSettings settings;
        settings.folder = folder.path();
        RecordedDrivesContext context{settings, folder / "config" / "drive-recording.ini", dialogs,
                                      sound};
        context.loggerRecording = [this] { return loggerRecording; };
        context.openInLogger = [this](std::string text) { loggerTexts.push_back(std::move(text)); };
        context.analyseAfr = [this](std::vector<AfrSample> s, std::size_t frames,
                                    std::string name) {
            samples = std::move(s);
            sampleFrames = frames;
            sampleName = std::move(name);
        };
        context.simulator = "/opt/kv/korvadyne-ecu-sim";
        context.replayLink = "/tmp/kv-replay";
        context.runStartedAt = Now() - 60;
        context.fileFolder = folder.path().string();
        return context;
    }

    // The table's text is converted back from Latin-1 for comparison with std::string.
    std::string Cell(int row, int column) const {
        return FromLatin1(window->DrivesTable->item(row, column)->text());
    }

    // Drags over the chart's plot from one share of its width to another.
    void Drag(double fromShare, double toShare) {
        DriveChart& chart = *window->Chart;
        const QRect plot = chart.PlotRect();
        const auto at = [&](double share) {
            return QPoint(plot.left() + static_cast<int>(share * plot.width()), plot.center().y());
        };
        // The move is sent as a raw event with the left button held, so the chart sees a drag in
        // progress between the press and the release.
        QTest::mousePress(&chart, Qt::LeftButton, {}, at(fromShare));
        QMouseEvent move(QEvent::MouseMove, QPointF(at(toShare)),
                         chart.mapToGlobal(QPointF(at(toShare))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&chart, &move);
        QTest::mouseRelease(&chart, Qt::LeftButton, {}, at(toShare));
    }

    testing::TempFolder folder;
    FakeDialogs dialogs;
    FakeSound sound;
    bool loggerRecording = false;
    std::vector<std::string> loggerTexts;
    std::vector<AfrSample> samples;
    std::size_t sampleFrames = 0;
    std::string sampleName;
    std::unique_ptr<RecordedDrivesWindow> window;
};

TEST_F(RecordedDrivesTest, TheDrivesAreListedNewestFirstEachFileSummarisedOnce) {
    EXPECT_EQ(window->windowTitle(), "Korvadyne Recorded Drives");
    ASSERT_EQ(window->DrivesTable->rowCount(), 2);
    // Row 0 holds the newer recording, by its stored name rather than its shown text.
    EXPECT_EQ(window->DrivesTable->item(0, 0)->data(Qt::UserRole).toString(), kNew);
    EXPECT_EQ(Cell(0, 2), "200");
    EXPECT_EQ(Cell(1, 2), "40");
    // The duration is the last frame's completion time: 1000 + 199 × 45 + 20 = 9975 ms, which
    // shows as "0:09".
    EXPECT_EQ(Cell(0, 1), DurationText(DriveFrameMs(199)));
    const DriveSummary expected =
        SummariseDrive(DriveRecordingFrames(ReadDriveRecording(DriveRecordingText(200))));
    EXPECT_EQ(Cell(0, 3), std::to_string(expected.peakRpm));
    EXPECT_EQ(Cell(0, 4), LoadRangeText(expected));
    EXPECT_EQ(Cell(0, 5), AfrRangeText(expected));
    EXPECT_EQ(Cell(0, 6), "none");
    // One summary was read per file, two in all.
    EXPECT_EQ(window->SummariesRead(), 2);

    // Read again: nothing read again until a file changes.
    window->RefreshList();
    window->FinishSummaries();
    EXPECT_EQ(window->SummariesRead(), 2);
    WriteFile(folder / kOld, DriveRecordingText(41));
    Age(folder / kOld, 80000);
    window->RefreshList();
    EXPECT_EQ(Cell(1, 1), "reading...");
    window->FinishSummaries();
    EXPECT_EQ(window->SummariesRead(), 3);
    EXPECT_EQ(Cell(1, 2), "41");

    // The drive being recorded grows after the list was read: selecting it shows it as read.
    WriteFile(folder / kNew, DriveRecordingText(260));
    window->SelectRow(0);
    EXPECT_EQ(window->Frames().frames.size(), 260u);
    EXPECT_EQ(Cell(0, 2), "260");
}

// Show alone reads no summary; they come one pass of the event loop at a time, and the loop is
// bounded at 1000 passes so a stall fails the test instead of hanging it.
TEST_F(RecordedDrivesTest, TheListIsSummarisedOnPassesOfTheEventLoop) {
    window.reset();
    window = std::make_unique<RecordedDrivesWindow>(Context());
    window->Show();
    EXPECT_EQ(window->SummariesRead(), 0); // nothing read while showing
    EXPECT_EQ(Cell(0, 1), "reading...");
    for (int pass = 0; pass < 1000 && window->SummariesRead() < 2; ++pass) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(window->SummariesRead(), 2);
    EXPECT_EQ(Cell(0, 2), "200");
}

TEST_F(RecordedDrivesTest, ADragChoosesTheStretchEveryButtonTakes) {
    window->resize(800, 600);
    window->SelectRow(0);
    ASSERT_EQ(window->SelectedName(), kNew);
    ASSERT_EQ(window->Frames().frames.size(), 200u);
    // With nothing dragged, the stretch is the whole drive, 1020..9975 ms.
    EXPECT_EQ(window->Stretch(), (DriveStretchTimes{DriveFrameMs(0), DriveFrameMs(199)}));

    // The span is 8955 ms, so a 25%..50% drag gives about 3259..5498 ms, within 1% (about 90 ms)
    // for pixel rounding. At 45 ms a frame that is about 50 frames, hence the 40..60 bounds.
    Drag(0.25, 0.5);
    const DriveStretchTimes stretch = window->Stretch();
    const std::int64_t span = DriveFrameMs(199) - DriveFrameMs(0);
    EXPECT_NEAR(static_cast<double>(stretch.fromMs), DriveFrameMs(0) + 0.25 * span, span / 100.0);
    EXPECT_NEAR(static_cast<double>(stretch.toMs), DriveFrameMs(0) + 0.5 * span, span / 100.0);
    const auto frames = DriveStretch(window->Frames(), stretch.fromMs, stretch.toMs);
    ASSERT_GT(frames.size(), 40u);
    ASSERT_LT(frames.size(), 60u);
    // DriveStretch gives a view into the window's own frames, so the pointer difference is the
    // index of the stretch's first frame.
    const std::size_t first =
        static_cast<std::size_t>(frames.data() - window->Frames().frames.data());

    // Open in logger, every frame: exactly the stretch's frames as records.
    window->EveryFrameBox->setChecked(true);
    window->OpenInLoggerButton->click();
    ASSERT_EQ(loggerTexts.size(), 1u);
    const std::string& log = loggerTexts.back();
    EXPECT_NE(log.find("Korvadyne DATA Logger"), std::string::npos);
    const DriveRecordingRead recording = ReadDriveRecording(DriveRecordingText(200));
    const std::vector<std::string> wholeRpms = RecordRpms(DriveFramesAsLog(recording, 0).text);
    // The every-frame log must equal the whole drive's per-frame log sliced at the same indices.
    EXPECT_EQ(RecordRpms(log),
              std::vector<std::string>(wholeRpms.begin() + static_cast<std::ptrdiff_t>(first),
                                       wholeRpms.begin() +
                                           static_cast<std::ptrdiff_t>(first + frames.size())));

    // At the logger's 175 ms: the records of the stretch's ticks.
    window->EveryFrameBox->setChecked(false);
    window->OpenInLoggerButton->click();
    ASSERT_EQ(loggerTexts.size(), 2u);
    // With the box unchecked, the window matches DriveFramesAsLog at the logger's interval over
    // the stretch. With 175 ms ticks and 45 ms frames, there are fewer records than frames.
    EXPECT_EQ(RecordRpms(loggerTexts.back()),
              RecordRpms(
                  DriveFramesAsLog(recording, kLoggerRecordMs, stretch.fromMs, stretch.toMs).text));
    EXPECT_LT(RecordNumbers(loggerTexts.back()).size(), frames.size());

    // While the logger records, its log is not replaced.
    loggerRecording = true;
    window->OpenInLoggerButton->click();
    EXPECT_EQ(loggerTexts.size(), 2u);
    EXPECT_EQ(sound.beeps(), 1);
    loggerRecording = false;

    // Analyse AFR: one sample per frame of the stretch, its status bytes made flags.
    window->AnalyseAfrButton->click();
    EXPECT_EQ(sampleFrames, frames.size());
    ASSERT_EQ(samples.size(), frames.size());
    std::size_t flagged = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(samples[i].status, StatusFlagsOfBytes(frames[i].statusA, frames[i].statusB)) << i;
        EXPECT_EQ(samples[i].row, frames[i].row) << i;
        flagged += samples[i].status != 0 ? 1 : 0;
    }
    EXPECT_GT(flagged, 0u);
    // The analysis is named after the recording's file stem.
    EXPECT_NE(sampleName.find("2026-12-13_18-42-07Z"), std::string::npos);

    // Save as log and as CSV: the logger's text of the stretch, as a file.
    dialogs.answerFile((folder / "stretch.KVL").string());
    // The file dialog is answered first. The saved file must equal WriteLogFile of the last logger
    // text, the tick version, since the box is still unchecked.
    window->SaveLogButton->click();
    WriteLogFile(folder / "expected.KVL", loggerTexts.back()); // as the logger's Save Log
    EXPECT_EQ(FileText(folder / "stretch.KVL"), FileText(folder / "expected.KVL"));
    dialogs.answerFile((folder / "stretch.csv").string());
    window->SaveCsvButton->click();
    EXPECT_EQ(FileText(folder / "stretch.csv"), LogTextToCsv(loggerTexts.back()).text);
    ASSERT_EQ(dialogs.saveRequests().size(), 2u);
    // Both saves asked for a file, and the log save offered the log file filter.
    EXPECT_EQ(dialogs.saveRequests()[0].filter, "LOG files (*.KVL)");

    // Replay: the stretch's frames in a link recording, its command line on the clipboard.
    const fs::path replay = folder / "my stretch.kvlink";
    // The path holds a space, so the command on the clipboard and in the message must match
    // ReplayCommandLine's output exactly.
    dialogs.answerFile(replay.string());
    window->ReplayButton->click();
    const DriveFrames replayed = DriveRecordingFrames(ReadDriveRecording(FileText(replay)));
    EXPECT_EQ(replayed.frames.size(), frames.size());
    EXPECT_EQ(replayed.frames.front().rpm, frames.front().rpm);
    const std::string command =
        ReplayCommandLine("/opt/kv/korvadyne-ecu-sim", replay.string(), "/tmp/kv-replay");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), command);
    EXPECT_NE(FromLatin1(window->MessageLabel->text()).find(command), std::string::npos);

    // A click chooses the whole drive again.
    Drag(0.6, 0.6);
    EXPECT_EQ(window->Stretch(), (DriveStretchTimes{DriveFrameMs(0), DriveFrameMs(199)}));
}

TEST_F(RecordedDrivesTest, AnalyseAfrStretchSortsTheSamplesThroughTheStatusFilters) {
    window->SelectRow(0);
    AnalysisAxes axes;
    for (std::size_t i = 0; i < 16; ++i) {
        // RPM sites from 500 to 8000 in steps of 500.
        axes.rpmSites[i] = 500.0 * static_cast<double>(i + 1);
    }
    AfrAnalysis analysis(axes);
    window->AnalyseAfrButton->click();
    analysis.UseSamples(samples, sampleFrames, sampleName);
    // As live: the DECEL and Pumps filters find the frames whose status bytes say so.
    EXPECT_TRUE(analysis.FilterApplies(AfrFilter::Decel));
    EXPECT_TRUE(analysis.FilterApplies(AfrFilter::NotEngineCell));
    // A sample counts under the first filter that drops it: DECEL before Pumps.
    std::size_t decel = 0;
    std::size_t pumps = 0;
    for (const DriveFrame& f : window->Frames().frames) {
        // DECEL is bit 2 of status B. Pumps is bit 4 of status A, counted only where DECEL is
        // clear, since DECEL drops the sample first.
        const bool decelBit = (f.statusB >> 2 & 1) != 0;
        decel += decelBit ? 1 : 0;
        pumps += (f.statusA >> 4 & 1) != 0 && !decelBit ? 1 : 0;
    }
    EXPECT_GT(decel, 0u);
    EXPECT_GT(pumps, 0u);
    EXPECT_EQ(analysis.Collector().Dropped(AfrFilter::Decel), decel);
    EXPECT_EQ(analysis.Collector().Dropped(AfrFilter::Pumps), pumps);
    // All 200 frames count as samples, dropped or not.
    EXPECT_EQ(analysis.Collector().Samples(), 200u);
}

TEST_F(RecordedDrivesTest, DeleteAsksFirstAndNeverTakesTheDriveBeingRecorded) {
    window->SelectRow(1);
    ASSERT_EQ(window->SelectedName(), kOld);
    // Answering no leaves the file in place; answering yes deletes it and removes its row.
    dialogs.answerQuestion(false);
    window->DeleteButton->click();
    EXPECT_EQ(dialogs.questions().size(), 1u);
    EXPECT_TRUE(fs::exists(folder / kOld));

    dialogs.answerQuestion(true);
    window->DeleteButton->click();
    EXPECT_FALSE(fs::exists(folder / kOld));
    EXPECT_EQ(window->DrivesTable->rowCount(), 1);

    // The newest recording, written since this run started, is the one being recorded.
    Age(folder / kNew, 0);
    window->RefreshList();
    window->SelectRow(0);
    ASSERT_EQ(window->SelectedName(), kNew);
    dialogs.answerQuestion(true);
    window->DeleteButton->click();
    EXPECT_EQ(dialogs.questions().size(), 2u); // not asked
    EXPECT_TRUE(fs::exists(folder / kNew));
    EXPECT_NE(FromLatin1(window->MessageLabel->text()).find("being recorded now"),
              std::string::npos);
}

TEST_F(RecordedDrivesTest, TheSettingsAreWrittenToTheSettingsFile) {
    DriveSettings settings;
    settings.folder = folder / "elsewhere";
    DriveSettingsDialog dialog(settings);
    // The dialog opens on its defaults: enabled, 1024 for size, 90 days, and a note that changes
    // take effect at the next start.
    EXPECT_TRUE(dialog.EnabledBox->isChecked());
    EXPECT_EQ(dialog.MaxSizeBox->value(), 1024);
    EXPECT_EQ(dialog.MaxAgeBox->value(), 90);
    EXPECT_NE(dialog.NoteLabel->text().indexOf("next start"), -1);
    dialog.EnabledBox->setChecked(false);
    dialog.MaxSizeBox->setValue(200);
    dialog.MaxAgeBox->setValue(14);
    dialog.FolderEdit->setText(QString::fromStdString((folder / "other").string()));

    window->SaveSettings(dialog.Settings());
    const DriveSettingsRead read =
        ParseDriveSettings(FileText(folder / "config" / "drive-recording.ini"), {}, "/home/x");
    EXPECT_TRUE(read.problems.empty());
    EXPECT_FALSE(read.settings.enabled);
    EXPECT_EQ(read.settings.folder, folder / "other");
    // The size box is in MiB: 200 becomes 200 × 1024 × 1024 bytes in the file.
    EXPECT_EQ(read.settings.maxTotalBytes, 200u * 1024u * 1024u);
    EXPECT_EQ(read.settings.maxAgeDays, 14);
    // The dialog opens on what the file says.
    const DriveSettings edit = DriveSettingsToEdit(folder / "config" / "drive-recording.ini", {});
    EXPECT_EQ(edit.maxAgeDays, 14);
}

TEST(RecordedDrivesOwner, TheFunctionsMenuItemOpensTheWindowBesideTheMainWindow) {
    FakeMainWindow main;
    FakeDialogs dialogs;
    FakeSound sound;
    testing::TempFolder folder;
    DriveSettings settings;
    settings.folder = folder.path();
    RecordedDrivesOwner owner(main,
                              RecordedDrivesContext{settings, folder / "x.ini", dialogs, sound});
    // The owner adds exactly one entry to the Functions menu. Running it creates the window, shows
    // it beside the main window, and sends nothing to the ECU.
    const auto entries = main.menus.EntriesOf("Main_Functions");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->name, "RecordedDrives");
    EXPECT_EQ(entries[0]->caption, "Recorded &Drives");
    EXPECT_EQ(entries[0]->place, menu_place::functions::RecordedDrives);
    ASSERT_TRUE(main.menus.Run("RecordedDrives"));
    ASSERT_NE(owner.Window(), nullptr);
    EXPECT_EQ(main.besideWindow, owner.Window());
    EXPECT_TRUE(main.shown);
    EXPECT_TRUE(main.sent.empty());
}

} // namespace
} // namespace kv::test
