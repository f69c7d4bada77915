// The byte-keeping text box on the offscreen platform: what the program sets and inserts and
// what the user types, deletes and pastes stays in the bytes, and selections are byte offsets.

#include "flush_events.h"
#include "ui/components/byte_text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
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

} // namespace
} // namespace kv
