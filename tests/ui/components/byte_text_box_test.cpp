// SPDX-License-Identifier: GPL-3.0-or-later
// The byte-keeping text box on the offscreen platform: what the program sets and inserts and
// what the user types, deletes and pastes stays in the bytes, and selections are byte offsets.

#include "flush_events.h"
#include "ui/components/byte_text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace kv {
namespace {

class ByteTextBoxTest : public testing::Test {
  protected:
    ByteTextBoxTest() {
        box.resize(400, 200);
        box.show();
        box.setFocus();
    }
    // The view holds one character per unit of the bytes.
    void ExpectViewInStep() const {
        ByteTextBoxModel model;
        model.setBytes(box.Text());
        EXPECT_EQ(box.document()->characterCount() - 1, static_cast<int>(model.viewLength()));
        EXPECT_EQ(box.toPlainText().toStdU16String(), model.viewText());
        EXPECT_EQ(box.Text(), model.bytes());
    }
    void CaretTo(std::size_t byte) {
        box.Select(byte, 0);
        box.ApplyPendingSelection();
    }
    ByteTextBox box;
};

const std::string kLog = "\r\n\tKorvadyne DATA Logger\t09:30:15 am\r\n\r\n"
                         "# 1\t 85\xB0"
                         "c\t'\r\n\r\n# 2\t 86\xB0"
                         "c\t'\r\n";

TEST_F(ByteTextBoxTest, SetTextKeepsTheBytes) {
    box.SetText(kLog + "lone\rcr\nlf");
    EXPECT_EQ(box.Text(), kLog + "lone\rcr\nlf");
    ExpectViewInStep();
    box.SetText("");
    EXPECT_EQ(box.Text(), "");
}

TEST_F(ByteTextBoxTest, TypingEnterAndDeletingStayInTheBytes) {
    box.SetText("ab\r\ncd");
    CaretTo(1);
    QTest::keyClicks(&box, "X");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.Text(), "aX\r\nb\r\ncd");
    QTest::keyClick(&box, Qt::Key_Backspace); // the line break just typed, both bytes
    EXPECT_EQ(box.Text(), "aXb\r\ncd");
    CaretTo(3);
    QTest::keyClick(&box, Qt::Key_Delete); // the CR LF after "b"
    EXPECT_EQ(box.Text(), "aXbcd");
    ExpectViewInStep();
}

TEST_F(ByteTextBoxTest, TypedDegreeSignIsByteB0) {
    box.SetText("85");
    CaretTo(2);
    QTest::keyClicks(&box, QString::fromUtf8("\xC2\xB0"
                                             "c"));
    EXPECT_EQ(box.Text(), "85\xB0"
                          "c");
}

TEST_F(ByteTextBoxTest, PasteOfLinesGivesCrLf) {
    box.SetText("# 1\t'\r\n");
    QApplication::clipboard()->setText(QStringLiteral("NOTES: one\ntwo\n"));
    CaretTo(0);
    box.paste();
    EXPECT_EQ(box.Text(), "NOTES: one\r\ntwo\r\n# 1\t'\r\n");
    ExpectViewInStep();
}

TEST_F(ByteTextBoxTest, InsertTextAndItsCaret) {
    box.SetText(kLog);
    box.InsertText(kLog.size(), "# 3\t'\r\n");
    EXPECT_EQ(box.Text(), kLog + "# 3\t'\r\n");
    EXPECT_EQ(box.SelStart(), kLog.size() + 7);
    EXPECT_EQ(box.SelLength(), 0u);
    box.InsertText(0, "NOTES: x\r\n\r\n");
    EXPECT_EQ(box.Text().substr(0, 12), "NOTES: x\r\n\r\n");
    EXPECT_EQ(box.SelStart(), 12u);
    ExpectViewInStep();
}

TEST_F(ByteTextBoxTest, SelectionIsInBytes) {
    box.SetText(kLog);
    const std::size_t second = kLog.find("# 2");
    const std::size_t quote = kLog.find('\'', second);
    box.Select(second + 1, quote - second);
    // Asked for, it reads back at once; handed to the view on the next pass of the event loop.
    EXPECT_EQ(box.SelStart(), second + 1);
    EXPECT_EQ(box.SelLength(), quote - second);
    test::FlushEvents();
    EXPECT_EQ(box.textCursor().selectedText().toStdString(), " 2\t 86\xC2\xB0"
                                                             "c\t'");
    EXPECT_EQ(box.SelectedText(), " 2\t 86\xB0"
                                  "c\t'");

    // The user widens the selection by one unit: the line break after the record, two bytes.
    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(box.SelStart(), second + 1);
    EXPECT_EQ(box.SelLength(), quote - second + 2);

    // Offsets beyond the end are clamped.
    box.Select(kLog.size() + 10, 5);
    EXPECT_EQ(box.SelStart(), kLog.size());
    EXPECT_EQ(box.SelLength(), 0u);
}

TEST_F(ByteTextBoxTest, ALongLineWithoutLineEndsIsShownFolded) {
    // A damaged file: records with no line ends, far longer than any line a person reads.
    std::string line;
    for (int n = 1; line.size() < 200000; ++n) {
        line += "# " + std::to_string(n) + "\t2500\t'";
    }
    box.SetText(line);
    EXPECT_EQ(box.Text(), line);
    EXPECT_GT(box.document()->blockCount(), 40);
    const std::size_t record = line.find("# 3000\t");
    box.Select(record + 1, 7);
    test::FlushEvents();
    EXPECT_EQ(box.SelectedText(), " 3000\t2");
    EXPECT_EQ(box.textCursor().selectionEnd() - box.textCursor().selectionStart(), 7);
    ExpectViewInStep();
}

TEST_F(ByteTextBoxTest, OnlyUserEditsRaiseBytesEdited) {
    int edits = 0;
    QObject::connect(&box, &ByteTextBox::BytesEdited, [&] { ++edits; });
    box.SetText("ab");
    box.InsertText(2, "c");
    EXPECT_EQ(edits, 0);
    CaretTo(3);
    QTest::keyClicks(&box, "d");
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(box.Text(), "abcd");
}

// A log far longer than the view holds at once: the box keeps a window of whole lines around
// what it shows, and everything it is asked to show, select or edit is found in the bytes.
class LongTextBoxTest : public ByteTextBoxTest {
  protected:
    static constexpr int kRecords = 30000;
    LongTextBoxTest() {
        for (int n = 1; n <= kRecords; ++n) {
            log += "# " + std::to_string(n) + "\t" + std::to_string(1000 + n) + "\t'\r\n";
        }
        box.SetText(log);
    }
    // The document is the window's bytes as the view shows them.
    void ExpectWindowInStep() const {
        ByteTextBoxModel model;
        model.setBytes(box.Text());
        EXPECT_EQ(box.toPlainText().toStdU16String(),
                  model.viewText(box.WindowFirst(), box.WindowLast()));
        EXPECT_TRUE(model.isLineStart(box.WindowFirst()));
        EXPECT_TRUE(model.isLineStart(box.WindowLast()));
    }
    // The line of the text that holds byte `offset`, without its line end.
    std::string LineAt(std::size_t offset) const {
        const std::size_t start = box.Text().rfind('\n', offset - 1) + 1;
        return box.Text().substr(start, box.Text().find('\r', offset) - start);
    }
    std::string log;
};

TEST_F(LongTextBoxTest, HoldsAWindowWithAScrollBarOverTheWholeText) {
    EXPECT_EQ(box.Text(), log);
    EXPECT_EQ(box.WindowFirst(), 0u);
    EXPECT_LT(box.WindowLast(), log.size());
    EXPECT_LE(box.document()->blockCount(), static_cast<int>(ByteTextBox::kWindowLines) + 2);
    ExpectWindowInStep();
    QScrollBar* bar = box.TextScrollBar();
    EXPECT_NE(bar, box.verticalScrollBar());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GE(bar->maximum(), static_cast<int>(log.size()) - bar->pageStep());

    // A short text is held whole again, with the view's own scroll bar.
    box.SetText("# 1\t'\r\n");
    EXPECT_EQ(box.WindowLast(), box.Text().size());
    EXPECT_EQ(box.TextScrollBar(), box.verticalScrollBar());
    ExpectViewInStep();
}

TEST_F(LongTextBoxTest, ASelectionFarAwayMovesTheWindowToIt) {
    for (int n : {kRecords, 1, 15000, kRecords - 1}) {
        const std::size_t hash = log.find("# " + std::to_string(n) + "\t");
        const std::size_t quote = log.find('\'', hash);
        box.Select(hash + 1, quote - hash);
        test::FlushEvents();
        EXPECT_EQ(box.SelStart(), hash + 1) << n;
        EXPECT_EQ(box.SelectedText(), log.substr(hash + 1, quote - hash)) << n;
        EXPECT_EQ(box.textCursor().selectedText().toStdString(), log.substr(hash + 1, quote - hash))
            << n;
        EXPECT_LE(box.WindowFirst(), hash);
        EXPECT_GE(box.WindowLast(), quote);
        ExpectWindowInStep();
    }
}

TEST_F(LongTextBoxTest, PagingDownRunsOnAcrossWindows) {
    CaretTo(0);
    std::size_t caret = 0;
    const std::size_t firstWindowEnd = box.WindowLast();
    for (int page = 0; page < 200; ++page) {
        QTest::keyClick(&box, Qt::Key_PageDown);
        test::FlushEvents();
        ASSERT_GT(box.SelStart(), caret) << page;
        caret = box.SelStart();
        // The caret's line in the view is the text's line at the caret.
        EXPECT_EQ(box.textCursor().block().text().toStdString(), LineAt(caret));
    }
    EXPECT_GT(box.WindowLast(), firstWindowEnd); // the window moved on
    EXPECT_GT(box.WindowFirst(), 0u);
    ExpectWindowInStep();
}

TEST_F(LongTextBoxTest, CtrlEndAndCtrlHomeReachTheEndsOfTheText) {
    CaretTo(0);
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    test::FlushEvents();
    EXPECT_EQ(box.SelStart(), log.size());
    EXPECT_EQ(box.WindowLast(), log.size());
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.textCursor().block().text().toStdString(), LineAt(log.size() - 2));
    QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
    test::FlushEvents();
    EXPECT_EQ(box.SelStart(), 0u);
    EXPECT_EQ(box.WindowFirst(), 0u);
    ExpectWindowInStep();
}

TEST_F(LongTextBoxTest, TheScrollBarReachesAnyPartOfTheText) {
    QScrollBar* bar = box.TextScrollBar();
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    test::FlushEvents();
    EXPECT_EQ(box.WindowLast(), log.size());
    const std::size_t middle = log.find("# 20000\t");
    bar->setSliderPosition(static_cast<int>(middle));
    bar->triggerAction(QAbstractSlider::SliderMove);
    test::FlushEvents();
    EXPECT_LE(box.WindowFirst(), middle);
    EXPECT_GT(box.WindowLast(), middle);
    // The line at the top of the view is the one the bar was put on.
    const QTextBlock top = box.cursorForPosition(QPoint(2, 2)).block();
    EXPECT_EQ(top.text().toStdString(), LineAt(middle + 1));
    ExpectWindowInStep();
}

TEST_F(LongTextBoxTest, TypingAtACaretScrolledAwayEditsTheBytesAtTheCaret) {
    CaretTo(0);
    box.TextScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    test::FlushEvents();
    ASSERT_GT(box.WindowFirst(), 0u); // the caret's line is no longer held
    EXPECT_EQ(box.SelStart(), 0u);
    QTest::keyClicks(&box, "Z");
    EXPECT_EQ(box.Text(), "Z" + log);
    EXPECT_EQ(box.SelStart(), 1u);
    ExpectWindowInStep();
}

TEST_F(LongTextBoxTest, EditsAtEitherEndKeepTheWindowInStep) {
    box.Select(log.size(), 0);
    test::FlushEvents();
    box.InsertText(0, "NOTES: long run\r\n\r\n"); // above the window
    box.AppendText("# 30001\t'\r\n");             // into it
    EXPECT_EQ(box.Text(), "NOTES: long run\r\n\r\n" + log + "# 30001\t'\r\n");
    ExpectWindowInStep();
    test::FlushEvents();
    QTest::keyClick(&box, Qt::Key_Backspace); // the caret stands after the appended record
    EXPECT_EQ(box.Text(), "NOTES: long run\r\n\r\n" + log + "# 30001\t'");
    ExpectWindowInStep();
}

TEST_F(LongTextBoxTest, SelectAllCopiesAndDeletesTheWholeText) {
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box.SelStart(), 0u);
    EXPECT_EQ(box.SelLength(), log.size());
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied.size(), static_cast<qsizetype>(log.size() - kRecords)); // a line break each
    EXPECT_TRUE(copied.endsWith(QStringLiteral("# 30000\t31000\t'\n")));
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.Text(), "");
    ExpectViewInStep();
}

} // namespace
} // namespace kv
