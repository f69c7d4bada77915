// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/resize_keeper.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace kv {
namespace {

// The size is set in pixels, so the scaled font can be compared by `pixelSize` without any
// point-to-pixel rounding.
QFont PixelFont(int size) {
    QFont font;
    font.setPixelSize(size);
    return font;
}

class ResizeKeeperTest : public ::testing::Test {
  protected:
    // The host is 200 by 100 before the keeper is given 200 by 100 as its design size. Every
    // factor therefore starts at 1. `managed` gets no parent until `addWidget` places it under
    // `laidOut`.
    ResizeKeeperTest() {
        host.resize(200, 100);
        label = new QLabel(QStringLiteral("x"), &host);
        label->setObjectName(QStringLiteral("label"));
        label->setGeometry(10, 20, 60, 15);
        label->setFont(PixelFont(10));
        frame = new QWidget(&host);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setGeometry(100, 0, 100, 100);
        inner = new QLabel(QStringLiteral("y"), frame);
        inner->setObjectName(QStringLiteral("inner"));
        inner->setGeometry(5, 5, 20, 10);
        laidOut = new QWidget(&host);
        laidOut->setObjectName(QStringLiteral("laidOut"));
        laidOut->setGeometry(0, 50, 50, 50);
        auto* layout = new QVBoxLayout(laidOut);
        managed = new QLabel(QStringLiteral("z"));
        managed->setObjectName(QStringLiteral("managed"));
        managed->setFont(PixelFont(10));
        layout->addWidget(managed);
        text = new QPlainTextEdit(&host);
        text->setObjectName(QStringLiteral("text"));
        text->setGeometry(100, 50, 100, 50);
        keeper = new ResizeKeeper(&host, QSize(200, 100));
        // Because the keeper exists before `show`, the first shown size is measured against the
        // design size.
        host.show(); // a hidden widget gets its resize events only when shown
    }

    QWidget host;
    QLabel* label;
    QWidget* frame;
    QLabel* inner;
    QWidget* laidOut;
    QLabel* managed;
    QPlainTextEdit* text;
    ResizeKeeper* keeper;
};

// Factors are 300/200 = 1.5 and 200/100 = 2. The label (10,20,60,15) becomes (15,40,90,30), and
// its font 10 × min(1.5, 2) becomes 15. The inner x, 5 × 1.5 = 7.5, rounds to 8. Going back to 200
// by 100 restores the exact design values, so each size is scaled from the design rectangle and
// not from the previous size.
TEST_F(ResizeKeeperTest, ScalesEveryHandPlacedControlAndItsFont) {
    host.resize(300, 200); // 1.5 across, 2 down
    EXPECT_EQ(label->geometry(), QRect(15, 40, 90, 30));
    EXPECT_EQ(frame->geometry(), QRect(150, 0, 150, 200));
    EXPECT_EQ(inner->geometry(), QRect(8, 10, 30, 20)); // inside its scaled parent
    EXPECT_EQ(label->font().pixelSize(), 15);           // by the smaller of the two factors

    host.resize(200, 100);
    EXPECT_EQ(label->geometry(), QRect(10, 20, 60, 15));
    EXPECT_EQ(label->font().pixelSize(), 10);
}

// At a factor of 2 both ways, the hand-placed `laidOut` doubles. The label its layout manages
// keeps its 10-pixel font.
TEST_F(ResizeKeeperTest, LeavesControlsInALayoutToTheLayout) {
    host.resize(400, 200);
    EXPECT_EQ(managed->font().pixelSize(), 10);
    EXPECT_EQ(laidOut->geometry(), QRect(0, 100, 100, 100));
}

// At ×2 the box (100,50,100,50) becomes (200,100,200,100). Its viewport is then inset by the frame
// width on every side.
TEST_F(ResizeKeeperTest, TheInnerPartsOfATextBoxFollowTheTextBox) {
    host.resize(400, 200);
    EXPECT_EQ(text->geometry(), QRect(200, 100, 200, 100));
    // The viewport fills the text box inside its frame, whatever size it had before.
    const int frame = text->frameWidth();
    EXPECT_EQ(text->viewport()->geometry(), QRect(frame, frame, 200 - 2 * frame, 100 - 2 * frame));
}

// `late` is placed after the host is already 400 by 200. `track` takes its current rectangle as
// the design one and applies the factor of 2 at once: (20,20,40,10) becomes (40,40,80,20).
TEST_F(ResizeKeeperTest, ControlsAddedLaterAreFittedOnceTracked) {
    host.resize(400, 200);
    auto* late = new QLabel(QStringLiteral("late"), &host);
    late->setObjectName(QStringLiteral("late"));
    late->setGeometry(20, 20, 40, 10); // its design rectangle
    keeper->track();
    EXPECT_EQ(late->geometry(), QRect(40, 40, 80, 20));
}

} // namespace
} // namespace kv
