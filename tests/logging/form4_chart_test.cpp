// SPDX-License-Identifier: GPL-3.0-or-later
// The logger window's chart and statistics: redraw, markers, cursor read-outs and record
// selection, paging keys, the chart's switches, and the statistics captions and block.

#include "form4_fixture.h"
#include "logging/log_file.h"
#include "logging/log_statistics.h"
#include "ui/widgets/clickable_label.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace kv::test {
namespace {

class LogChartWindow : public Form4Test {
  protected:
    void OpenWithLog(int records) {
        log.text = KnownLog(records);
        Open();
    }
    StripChart& Chart() { return *form->Strip1; }
};

TEST_F(LogChartWindow, RedrawPlotsEveryRecordScaledWithItsMarkers) {
    OpenWithLog(120);
    EXPECT_EQ(Chart().pointCount(), 120);
    EXPECT_EQ(Chart().span(), 120);
    const StripChartData& data = Chart().data();
    EXPECT_DOUBLE_EQ(*data.valueAt(kChannelRpm, 1), 11);    // 1100 / 100
    EXPECT_DOUBLE_EQ(*data.valueAt(kChannelRpm, 120), 130); // 13000 / 100
    EXPECT_DOUBLE_EQ(*data.valueAt(kChannelLoad, 7), 8);
    EXPECT_NEAR(*data.valueAt(kChannelInjector, 7), 23.8, 1e-5);
    EXPECT_NEAR(*data.valueAt(kChannelAfr, 7), 73.5, 1e-5);
    EXPECT_NEAR(*data.valueAt(kChannelBattery, 7), 13.75, 1e-6);
    // Status "IDLE" on the 60 even records, black at -16; the error "TPS" on record 3, red at -20.
    int idle = 0;
    for (const StripMarker& marker : data.markers()) {
        if (marker.rgb == 0x000000) {
            EXPECT_EQ(marker.value, -16);
            EXPECT_EQ(marker.sample % 2, 0);
            ++idle;
        } else {
            EXPECT_EQ(marker,
                      (StripMarker{3, -20, 0xFF0000, static_cast<int>(MarkerShape::Diamond), ""}));
        }
    }
    EXPECT_EQ(idle, 60);
    EXPECT_EQ(data.markers().size(), 61u);
    // The caret ends right after the last record's "#".
    EXPECT_EQ(form->LogText->SelStart(), Text().rfind("# 120") + 1);
}

TEST_F(LogChartWindow, ATwoRecordLogKeepsTheSpanAt50) {
    OpenWithLog(2);
    EXPECT_EQ(Chart().pointCount(), 2);
    EXPECT_EQ(Chart().span(), 50);
}

// The log explorer opens a stretch with the cursor on its first record: the page shows it, the
// read-out is its values and its record is selected; a sample beyond the log is the last.
TEST_F(LogChartWindow, TheCursorIsPutOnASampleWithItsRecordSelected) {
    OpenWithLog(120);
    Key(Qt::Key_Home); // the first page, 1 to 50
    form->PutCursorOn(87);
    EXPECT_EQ(Chart().cursor(), 87);
    EXPECT_LE(Chart().lowerBound(), 87);
    EXPECT_GE(Chart().upperBound(), 87);
    EXPECT_EQ(form->LogText->SelStart(), Text().find("# 87\t") + 1);
    EXPECT_EQ(form->LINE_Label->text().toStdString(), "87");
    form->PutCursorOn(500);
    EXPECT_EQ(Chart().cursor(), 120);
}

TEST_F(LogChartWindow, HomeEndAndPagingKeys) {
    OpenWithLog(120);
    Key(Qt::Key_Home);
    EXPECT_EQ(Chart().lowerBound(), 0);
    EXPECT_EQ(Chart().upperBound(), 50);
    EXPECT_EQ(Chart().cursor(), 1);
    Key(Qt::Key_End);
    EXPECT_EQ(Chart().lowerBound(), 70);
    EXPECT_EQ(Chart().upperBound(), 120);
    EXPECT_EQ(Chart().cursor(), 119);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Chart().lowerBound(), 20);
    EXPECT_EQ(Chart().upperBound(), 70);
    EXPECT_EQ(Chart().cursor(), 69);
    EXPECT_EQ(SlotLatin1(0), "RPM 7900");
    EXPECT_EQ(Slot(9), "(Cursor)");
    Key(Qt::Key_Up);
    EXPECT_EQ(Chart().lowerBound(), 70);
    EXPECT_EQ(Chart().upperBound(), 120);
    EXPECT_EQ(Chart().cursor(), 71);

    // With 50 samples or fewer, Home, End and the page keys leave the view alone.
    form->LogText->SetText(KnownLog(30));
    form->RedrawLogChart();
    const double lower = Chart().lowerBound();
    const double upper = Chart().upperBound();
    for (int key : {Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown}) {
        Key(key);
        EXPECT_EQ(Chart().lowerBound(), lower);
        EXPECT_EQ(Chart().upperBound(), upper);
    }
}

TEST_F(LogChartWindow, CursorKeysReadOutAndSelectTheRecord) {
    OpenWithLog(120);
    Key(Qt::Key_Home);
    Key(Qt::Key_Right);
    EXPECT_EQ(Chart().cursor(), 2);
    const std::vector<std::string> expected = {"RPM 1200",
                                               "Load 08",
                                               "TPS 35%",
                                               "IGN 18\xB0",
                                               "2.38mS",
                                               "Wat 85\xB0"
                                               "c",
                                               "Air 32\xB0"
                                               "c",
                                               "Batt 13.75v",
                                               "AFR 14.70",
                                               "(Cursor)"};
    for (int slot = 0; slot < 10; ++slot) {
        EXPECT_EQ(SlotLatin1(slot), expected[static_cast<std::size_t>(slot)]) << slot;
    }
    // The key's release selects record 2 from after its "#" to its "'".
    const std::size_t hash = Text().find("# 2\t");
    EXPECT_EQ(form->LogText->SelStart(), hash + 1);
    EXPECT_EQ(form->LogText->SelectedText().back(), '\'');
    EXPECT_EQ(form->LogText->SelectedText().substr(0, 7), " 2\t1200");
    EXPECT_EQ(form->LINE_Label->text(), "2");

    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_EQ(Chart().cursor(), 1); // stops at sample 1
    EXPECT_EQ(form->LogText->SelStart(), Text().find("# 1\t") + 1);
}

// A log shown on opening has no cursor yet: every redraw leaves it unplaced, and the first Right
// arrow selects record 1.
TEST_F(LogChartWindow, TheFirstRightArrowSelectsRecord1) {
    OpenWithLog(120);
    EXPECT_EQ(Chart().cursor(), 0);
    form->WRITEchart_Click();
    form->WRITEchart_Click();
    EXPECT_EQ(Chart().cursor(), 0);
    EXPECT_EQ(Slot(9), "");

    Key(Qt::Key_Right);
    EXPECT_EQ(Chart().cursor(), 1);
    EXPECT_EQ(form->LINE_Label->text(), "1");
    EXPECT_EQ(form->LogText->SelStart(), Text().find("# 1\t") + 1);
    EXPECT_EQ(SlotLatin1(9), "(Cursor)");
}

TEST_F(LogChartWindow, NoSelectionWhileRecording) {
    Open();
    Connect();
    form->ONoff_Click();
    Ticks(60);
    const std::size_t caret = form->LogText->SelStart();
    Chart().setCursor(5);
    form->SelectCursorRecord();
    EXPECT_EQ(form->LogText->SelStart(), caret);
    EXPECT_EQ(form->LogText->SelLength(), 0u);
}

TEST_F(LogChartWindow, ChartKeysBelongToTheTextInTextView) {
    OpenWithLog(120);
    form->Command1_Click();
    Key(Qt::Key_Home);
    EXPECT_EQ(Chart().lowerBound(), 0);
    EXPECT_EQ(Chart().upperBound(), 120); // the redraw's whole-log window, untouched
}

TEST_F(LogChartWindow, SwitchesOfTheChart) {
    OpenWithLog(60);
    form->ChannelBoxes[kChannelRpm]->click();
    EXPECT_FALSE(Chart().channelVisible(kChannelRpm));
    EXPECT_EQ(Chart().data().channelPointCount(kChannelRpm), 60);
    form->ChannelBoxes[kChannelRpm]->click();
    EXPECT_TRUE(Chart().channelVisible(kChannelRpm));
    EXPECT_FALSE(Chart().channelVisible(kChannelAfr)); // unchecked at opening

    form->CheckBACK->click();
    EXPECT_EQ(Chart().plotColour(), QColor(255, 255, 255));
    EXPECT_EQ(Chart().gridColour(), QColor(192, 192, 192));
    form->CheckBACK->click();
    EXPECT_EQ(Chart().plotColour(), QColor(192, 192, 192));
    form->CheckLINE->click();
    EXPECT_EQ(Chart().channelLineWidth(kChannelLoad), 1);
    form->CheckLINE->click();
    EXPECT_EQ(Chart().channelLineWidth(kChannelLoad), 2);

    form->Command5_Click();
    EXPECT_EQ(Chart().orientation(), 1);
    EXPECT_EQ(form->Command5->text(), "Vertical");
    form->Command5_Click();
    EXPECT_EQ(form->Command5->text(), "Horizontal");
    form->Command6_Click();
    EXPECT_EQ(Chart().displayMode(), 1);
    EXPECT_EQ(form->Command6->text(), "Wrap Display");
    form->Command6_Click();
    EXPECT_EQ(form->Command6->text(), "Display Norm");

    Key(Qt::Key_Home);
    form->Command3_Click(); // View Max LOG
    EXPECT_EQ(Chart().lowerBound(), 0);
    EXPECT_EQ(Chart().upperBound(), 60);
    form->LINE_Label_Click();
    EXPECT_EQ(Chart().span(), 50);
}

TEST_F(LogChartWindow, StatisticsCaptions) {
    OpenWithLog(55); // RPM 1100 .. 6500
    form->LogMax_Click();
    EXPECT_EQ(Slot(0), "RPM 6500");
    EXPECT_EQ(Slot(9), "(MAX)");
    form->LogMIN_Click();
    EXPECT_EQ(Slot(0), "RPM 1100");
    EXPECT_EQ(Slot(9), "(MIN)");
    form->LogAVG_Click();
    EXPECT_EQ(Slot(0), "RPM 3800");
    EXPECT_EQ(SlotLatin1(8), "AFR 14.7");
    EXPECT_EQ(Slot(9), "(AVG)");
}

TEST_F(LogChartWindow, InsertStatisticsPutsTheBlockOnTopOnce) {
    Open();
    form->Insert_Click();
    EXPECT_EQ(Text(), "");
    EXPECT_TRUE(form->Insert->isEnabled());

    log.text = KnownLog(55);
    form->Quick_Click();
    dialogs.answerInput("first note");
    form->Note_Click();
    const std::string before = Text();
    clock.set(DateTime{2009, 6, 16, 14, 5, 9});
    form->Insert_Click();
    const std::string block = "DataLOG STATISTICS - \t02:05:09 pm   Tuesday, June 16, 2009\r\n"
                              "RPM\tMax 6500\t\tMin 1100\t\tAvg 3800\r\n";
    EXPECT_EQ(Text().substr(0, block.size()), block);
    EXPECT_EQ(Text().substr(Text().size() - before.size()), before);
    EXPECT_EQ(Text()[Text().size() - before.size() - 2], '\r'); // the empty line above the note
    EXPECT_FALSE(form->Insert->isEnabled());
    EXPECT_TRUE(form->TextView());
}

// A log far longer than the chart and the text box show: the chart holds only the samples
// and markers of its window and a margin, the text box a window of lines, and the cursor keys
// still find the right record at the far end.
TEST_F(LogChartWindow, ALongLogIsHeldOnlyWhereItIsShown) {
    constexpr int kRecords = 40000;
    OpenWithLog(kRecords);
    test::FlushEvents();
    const StripChartData& data = Chart().data();
    EXPECT_EQ(Chart().pointCount(), kRecords);
    EXPECT_EQ(Chart().span(), kRecords);
    // The whole log across the plot is drawn from the outline: no sample or marker held.
    EXPECT_EQ(data.heldCount(), 0);
    EXPECT_TRUE(data.markers().empty());
    EXPECT_LT(form->LogText->WindowLast() - form->LogText->WindowFirst(), Text().size() / 10);

    Key(Qt::Key_End);
    test::FlushEvents();
    EXPECT_EQ(Chart().lowerBound(), kRecords - 50);
    EXPECT_EQ(Chart().cursor(), kRecords - 1);
    EXPECT_LE(data.heldCount(), 3 * 51);
    int idle = 0;
    for (const StripMarker& marker : data.markers()) {
        EXPECT_GE(marker.sample, data.heldFirst());
        idle += marker.sample > kRecords - 50 ? 1 : 0;
    }
    EXPECT_EQ(idle, 25); // the even records of the last page
    // The record under the cursor, selected in the bytes and in what the view holds.
    const std::size_t hash = Text().find("# 39999\t");
    const std::string record = Text().substr(hash + 1, Text().find('\'', hash) - hash);
    EXPECT_EQ(form->LogText->SelStart(), hash + 1);
    EXPECT_EQ(form->LogText->SelectedText(), record);
    EXPECT_EQ(form->LogText->textCursor().selectedText().toLatin1().toStdString(), record);
    EXPECT_EQ(form->LINE_Label->text(), "39999");
    Key(Qt::Key_Right);
    EXPECT_EQ(SlotLatin1(0), "RPM 4001000");

    Key(Qt::Key_Home);
    EXPECT_EQ(data.heldFirst(), 1);
    EXPECT_LE(data.heldCount(), 3 * 51);
    form->LogMax_Click(); // over every record, not only those held
    EXPECT_EQ(SlotLatin1(0), "RPM 4001000");
}

TEST_F(LogChartWindow, TheChartKeepsTheLogItWasDrawnFromUntilTheNextRedraw) {
    OpenWithLog(120);
    // A note holding a record of its own: not on the chart until ReDraw Log.
    dialogs.answerInput("car #9\t5000\t'");
    form->Note_Click();
    EXPECT_EQ(Chart().pointCount(), 120);
    EXPECT_DOUBLE_EQ(*Chart().data().valueAt(kChannelRpm, 1), 11);
    form->WRITEchart_Click();
    EXPECT_EQ(Chart().pointCount(), 121);
    EXPECT_DOUBLE_EQ(*Chart().data().valueAt(kChannelRpm, 1), 50);
    EXPECT_DOUBLE_EQ(*Chart().data().valueAt(kChannelRpm, 121), 130);
}

// A log opened after a longer one, or a clear: the cursor stands on a sample of what the chart
// shows, or on none, so the read-out and the keys never work on samples that do not exist.
TEST_F(LogChartWindow, TheCursorStaysOnTheSamplesOfTheLogShown) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string shorter = folder.path().toStdString() + "/short.KVL";
    WriteLogFile(shorter, KnownLog(20));
    OpenWithLog(120);
    Key(Qt::Key_End);
    ASSERT_EQ(Chart().cursor(), 119);

    dialogs.answerFile(shorter);
    form->open_Click();
    ASSERT_EQ(Chart().pointCount(), 20);
    EXPECT_EQ(Chart().cursor(), 20);
    Key(Qt::Key_Left);
    EXPECT_EQ(Chart().cursor(), 19);
    EXPECT_EQ(SlotLatin1(0), "RPM 2900");
    EXPECT_EQ(SlotLatin1(8), "AFR 14.70");
    EXPECT_EQ(form->LINE_Label->text(), "19");
    EXPECT_EQ(form->LogText->SelStart(), Text().find("# 19\t") + 1);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(Chart().cursor(), 20); // stops at the last sample
    EXPECT_EQ(SlotLatin1(0), "RPM 3000");

    // A redraw of a log with more samples keeps the cursor where it was.
    form->LogText->SetText(KnownLog(60));
    form->WRITEchart_Click();
    EXPECT_EQ(Chart().cursor(), 20);

    // Cleared: no cursor, and the keys find no sample to read or select.
    form->clear_Click();
    EXPECT_EQ(Chart().cursor(), 0);
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_End, Qt::Key_Up}) {
        Key(key);
        EXPECT_EQ(Chart().cursor(), 0) << key;
        EXPECT_EQ(Slot(0), "") << key;
        EXPECT_EQ(Slot(9), "") << key;
    }
}

// ReDraw Log under a read-out: the captions read the redrawn chart at its cursor, not the samples
// of the log drawn before; captions not shown yet stay empty.
TEST_F(LogChartWindow, ARedrawRefreshesTheValuesShownAtTheCursor) {
    OpenWithLog(120);
    form->WRITEchart_Click();
    EXPECT_EQ(Slot(0), "");
    EXPECT_EQ(Slot(9), "");

    Key(Qt::Key_End);
    Key(Qt::Key_Left);
    ASSERT_EQ(Chart().cursor(), 118);
    ASSERT_EQ(SlotLatin1(0), "RPM 12800");

    form->LogText->SetText(KnownLog(20));
    form->WRITEchart_Click();
    EXPECT_EQ(Chart().cursor(), 20);
    EXPECT_EQ(SlotLatin1(0), "RPM 3000");
    EXPECT_EQ(SlotLatin1(9), "(Cursor)");

    // Nothing left to draw: no cursor, and no values of a log no longer shown.
    form->LogText->SetText("");
    form->WRITEchart_Click();
    EXPECT_EQ(Chart().cursor(), 0);
    for (int slot = 0; slot < 10; ++slot) {
        EXPECT_EQ(Slot(slot), "") << slot;
    }
}

} // namespace
} // namespace kv::test
