// SPDX-License-Identifier: GPL-3.0-or-later
// The DATA panel: two blocks of three rows (capture, live, titles) in ten columns, with the
// names, colours and titles the live display and the capture rely on.

#include "live/data_panel.h"
#include "live/live_panel.h"
#include "ui/adapters/widget_look.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace kv {
namespace {

// PanelColumn holds the object names of one column's capture and live labels and the caption its
// title must show; an empty capture name means the shared CAPTure_Label covers that cell, which
// the first test then checks in its place.
struct PanelColumn {
    const char* capture; // "" where CAPTure_Label spans the cell
    const char* live;
    const char* title; // as the ECU's tuners know it, blanks included
};

// Columns are listed left to right, because the test requires each live label to sit right of the
// one before. Lookups are case-sensitive, so the mixed spellings such as RPM_label, OUTPUT_LABEL
// and AuxPORT_label must match the panel's names exactly.
const PanelColumn kBlocks[2][10] = {{{"RPM_Capture", "RPM_label", "RPM"},
                                     {"LOAD_Capture", "LOAD_Label", "LOAD"},
                                     {"TIMING_Capture", "TIMING_Label", "Timing"},
                                     {"TPS_Capture", "TPS_Label", "T.P.S."},
                                     {"WAT_Capture", "WAT_Label", "Water "},
                                     {"AIR_Capture", "AIR_Label", "Air "},
                                     {"AFR_Capture", "AFR_Label", "AFR"},
                                     {"BATT_Capture", "BATT_Label", "Battery"},
                                     {"ERRORS_Capture", "Errors_Label", "Errors"},
                                     {"OUTput_Capture", "OUTPUT_LABEL", "OUTPUT"}},
                                    {{"", "PAGE_Label", "Screen #"},
                                     {"", "REF_Label", "REFs #"},
                                     {"REF_Capture", "REF_Point_Label", "Current Ref"},
                                     {"AUXair_Capture", "AUXair_Label", "Aux Air"},
                                     {"PWM_Capture", "PWM_Label", "PWM"},
                                     {"AUXport_Capture", "AuxPORT_label", "Aux Port"},
                                     {"AUXinj_Capture", "AuxINJ_label", "Aux INJ"},
                                     {"Spare_Capture", "AuxLabel", "Aux status"},
                                     {"DataTest", "RxData_Label", "Rx Data"},
                                     {"Status_Capture", "Current_Status", "STATUS"}}};

// Silver is the background of every capture and title label; white is the live labels' background
// and the titles' text colour.
const QColor kSilver(192, 192, 192);
const QColor kWhite(255, 255, 255);

class DataPanelTest : public ::testing::Test {
  protected:
    QWidget parent;
    DataPanel panel{&parent};

    // Titles have no member of their own and are found by object name "Title_" plus the live
    // label's name, so "RPM_label" gives "Title_RPM_label". A missing title comes back as null,
    // which the assertion in the loop turns into a clean failure.
    QLabel* Title(const char* live) const {
        return panel.findChild<QLabel*>(QStringLiteral("Title_") + QString::fromLatin1(live));
    }
};

TEST_F(DataPanelTest, EachColumnStacksCaptureLiveAndTitleWithTheirColours) {
    // The panel caption carries a trailing blank.
    EXPECT_EQ(panel.title(), QStringLiteral("DATA "));
    for (int block = 0; block < 2; ++block) {
        // Starting at -1 lets the first column pass at any x of zero or more.
        int previousLeft = -1;
        for (int c = 0; c < 10; ++c) {
            const PanelColumn& column = kBlocks[block][c];
            SCOPED_TRACE(column.live);
            QLabel* live = panel.Label(column.live);
            QLabel* title = Title(column.live);
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(Caption(title), column.title);
            EXPECT_GT(live->x(), previousLeft);
            previousLeft = live->x();
            // Each title sits flush under its live label, in the same x and with no gap.
            EXPECT_EQ(title->x(), live->x());
            EXPECT_EQ(title->y(), live->y() + live->height());

            // Only these two live labels are drawn blue; every other live label is red.
            const bool blue = std::string(column.live) == "OUTPUT_LABEL" ||
                              std::string(column.live) == "Current_Status";
            EXPECT_EQ(BackColour(live), kWhite);
            EXPECT_EQ(ForeColour(live), blue ? QColor(0, 0, 255) : QColor(255, 0, 0));
            EXPECT_EQ(BackColour(title), kSilver);
            EXPECT_EQ(ForeColour(title), kWhite);

            // For the two screen columns the same CAPTure_Label is checked against each of them,
            // so its span must cover both live labels, not just one.
            QLabel* capture =
                column.capture[0] != '\0' ? panel.Label(column.capture) : panel.CAPTure_Label;
            // The capture row ends exactly where the live row begins.
            EXPECT_EQ(capture->y() + capture->height(), live->y());
            EXPECT_LE(capture->x(), live->x());
            EXPECT_GE(capture->x() + capture->width(), live->x() + live->width());
            EXPECT_EQ(BackColour(capture), kSilver);
            EXPECT_EQ(ForeColour(capture), QColor(255, 255, 0));
            // Capture labels start empty; text appears in them only after a capture.
            EXPECT_EQ(Caption(capture), "");
        }
    }
    // The second block's rows lie under the first block's.
    EXPECT_GT(panel.Label("PAGE_Label")->y(), Title("RPM_label")->y());
}

TEST_F(DataPanelTest, CaptureLabelSpansTheTwoScreenColumnsAndEveryPairIsThere) {
    // QRect::right() is left plus width minus one, so comparing both sides with right() keeps the
    // check exact.
    const QRect span = panel.CAPTure_Label->geometry();
    EXPECT_EQ(span.left(), panel.Label("PAGE_Label")->x());
    EXPECT_EQ(span.right(), panel.Label("REF_Label")->geometry().right());
    // Every name the capture pairs and the live display write through must resolve. Label throws
    // std::out_of_range for an unknown name, as the last lookup shows, so EXPECT_NO_THROW is the
    // existence check.
    for (const CapturePair& pair : CapturePairs()) {
        EXPECT_NO_THROW(panel.Label(pair.capture)) << pair.capture;
        EXPECT_NO_THROW(panel.Label(pair.live)) << pair.live;
    }
    for (const LiveLabelText& live : LiveLabelTexts(LiveValues{})) {
        EXPECT_NO_THROW(panel.Label(live.name)) << live.name;
    }
    EXPECT_THROW(panel.Label("RPM_Label"), std::out_of_range); // names are case-sensitive
    // The named members are the same objects the lookup returns, not copies.
    EXPECT_EQ(panel.RxData_Label, panel.Label("RxData_Label"));
    EXPECT_EQ(panel.Current_Status, panel.Label("Current_Status"));
}

} // namespace
} // namespace kv
