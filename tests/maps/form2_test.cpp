// SPDX-License-Identifier: GPL-3.0-or-later
// The map text window on fakes: the header at a fixed clock, notes, *.KVM files saved and
// opened byte for byte through the real handlers, damaged files, printing and clearing.

#include "core/user_text_file.h"
#include "fake_clock.h"
#include "fake_dialogs.h"
#include "fake_main_window.h"
#include "fake_printer.h"
#include "fake_sound.h"
#include "map_dump_maker.h"
#include "maps/form2.h"
#include "temp_folder.h"
#include "ui/components/byte_text_box.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace kv::test {
namespace {

// The header at the fixed clock of SetUp, shown as a zero-padded 12-hour time with a lower-case
// "am" and followed by two CRLFs. This is a different format from the tuning report's times.
const char* const kHeader = "Korvadyne RQ Maps - \t09:30:15 am   Friday, May 17, 2024\r\n\r\n";

class Form2Test : public ::testing::Test {
  protected:
    // The clock and the dump must both be set before Form_Load, because loading reads both of them
    // to build the header and the text.
    void SetUp() override {
        clock.set(DateTime{2024, 5, 17, 9, 30, 15});
        state.receiver.MapDumpText = MapDumpText();
        // The last argument is the temp folder, which the save dialog is later asked to open in.
        window =
            new Form2(state, mainWindow, {dialogs, printer, sound, clock, folder.path().string()});
        window->setAttribute(Qt::WA_DeleteOnClose); // as its window slot opens it
        window->Form_Load();
    }
    // Once the window has closed and deleted itself, the QPointer holds null, and deleting null
    // does nothing.
    void TearDown() override { delete window.data(); }

    const std::string& Text() const { return window->LogText->Text(); }
    std::string Caption() const { return window->windowTitle().toStdString(); }
    std::string Path(const char* name) const { return (folder / name).string(); }

    ConsoleState state;
    FakeMainWindow mainWindow;
    FakeDialogs dialogs;
    FakePrinter printer;
    FakeSound sound;
    FakeClock clock;
    testing::TempFolder folder;
    QPointer<Form2> window;
};

TEST_F(Form2Test, OpensWithTheDatedHeaderOverTheDump) {
    EXPECT_EQ(Text(), kHeader + MapDumpText());
    EXPECT_EQ(Caption(), "View Maps");
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(mainWindow.shown);
    EXPECT_EQ(window->Note->text(), "Insert &Notes");
    EXPECT_EQ(window->print->text(), "&Print Map");
}

// An empty answer and a cancelled input both leave the text as it was, but each still counts as a
// prompt, which makes three after three clicks. The note literal is split so that 'F' is not read
// as part of the \xB0 hex escape. The byte itself passes through into the text unchanged.
TEST_F(Form2Test, ANoteGoesOnTopAndEmptyNotesOrTextsAddNothing) {
    const std::string before = Text();
    dialogs.answerInput("");
    window->Note->click();
    dialogs.cancelNextInput();
    window->Note->click();
    EXPECT_EQ(Text(), before);

    dialogs.answerInput("Boost 12 psi, 70\xB0"
                        "F");
    window->Note->click();
    EXPECT_EQ(Text(), "NOTES: Boost 12 psi, 70\xB0"
                      "F\r\n\r\n" +
                          before);
    ASSERT_EQ(dialogs.inputPrompts().size(), 3u);
    EXPECT_EQ(dialogs.inputPrompts().back().prompt, "Insert Notes in Program Maps");

    // Over an empty text the Note button opens no input box at all, so the prompt count stays at
    // three.
    window->clear->click();
    window->Note->click();
    EXPECT_EQ(dialogs.inputPrompts().size(), 3u) << "no input box over an empty text";
    EXPECT_EQ(Text(), "");
}

// The file holds the shown text plus one CRLF. Opening reads it back verbatim, so the reopened
// text carries that extra CRLF. Both save and open set the caption to "Korvadyne Maps  - " plus
// the path.
TEST_F(Form2Test, SaveThenOpenGivesBackTheTextPlusOneLineEndByteForByte) {
    dialogs.answerInput("70\xB0");
    window->Note->click();
    // An offset equal to the text's length appends at the end.
    window->LogText->InsertText(Text().size(), "\r\n\r\nend");
    const std::string shown = Text();

    dialogs.answerFile(Path("map.KVM"));
    window->save->click();
    EXPECT_EQ(Caption(), "Korvadyne Maps  - " + Path("map.KVM"));
    std::ifstream in(folder / "map.KVM", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), shown + "\r\n");
    ASSERT_EQ(dialogs.saveRequests().size(), 1u);
    EXPECT_EQ(dialogs.saveRequests()[0].filter, "Map files (*.KVM)");
    EXPECT_EQ(dialogs.saveRequests()[0].initialFolder, folder.path().string());

    window->clear->click();
    EXPECT_EQ(Caption(), "Korvadyne Maps");
    dialogs.answerFile(Path("map.KVM"));
    window->open->click();
    EXPECT_EQ(Text(), shown + "\r\n");
    EXPECT_EQ(Caption(), "Korvadyne Maps  - " + Path("map.KVM"));
    // Opening a file replaces only the shown text, never the receiver's dump.
    EXPECT_EQ(state.receiver.MapDumpText, MapDumpText()) << "an opened file is only shown";
    EXPECT_EQ(sound.beeps(), 0);
}

TEST_F(Form2Test, CancellingADialogChangesNothingAndDoesNotBeep) {
    const std::string before = Text();
    dialogs.cancelNextFile();
    window->open->click();
    dialogs.cancelNextFile();
    window->save->click();
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(Caption(), "View Maps");
    EXPECT_EQ(sound.beeps(), 0);
    // A cancelled save writes no file.
    EXPECT_TRUE(folder.Entries().empty());
}

// Five ways to fail: a directory, 2 MiB of random bytes, 20 MiB without a line end, a file one
// byte over kMaxUserTextFileBytes, and a missing file. Each one beeps exactly once and leaves the
// text and caption untouched. Seed 7 makes the noise the same on every run.
TEST_F(Form2Test, DamagedFilesBeepAndLeaveTheWindowAsItWas) {
    std::mt19937 random(7);
    std::string noise(2 * 1024 * 1024, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    std::ofstream(folder / "random.KVM", std::ios::binary) << noise;
    // 20 << 20 is 20 MiB of one character with no line end.
    std::ofstream(folder / "oneline.KVM", std::ios::binary) << std::string(20 << 20, '7');
    // The empty file is grown by resizing, so the size goes past the limit without any bytes being
    // written.
    std::ofstream(folder / "huge.KVM").close();
    std::filesystem::resize_file(folder / "huge.KVM", kMaxUserTextFileBytes + 1);
    std::filesystem::create_directory(folder / "folder.KVM");

    const std::string before = Text();
    int beeps = 0;
    for (const char* name :
         {"folder.KVM", "random.KVM", "oneline.KVM", "huge.KVM", "missing.KVM"}) {
        dialogs.answerFile(Path(name));
        window->open->click();
        EXPECT_EQ(sound.beeps(), ++beeps) << name;
        EXPECT_EQ(Text(), before) << name;
        EXPECT_EQ(Caption(), "View Maps") << name;
    }
    // The busy cursor set while a file opens is restored after each failure.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
}

// A directory in the way and a missing parent folder both fail to save. Each beeps, and the
// directory is left in place.
TEST_F(Form2Test, ASaveThatFailsBeepsAndKeepsTheCaption) {
    std::filesystem::create_directory(folder / "taken.KVM");
    dialogs.answerFile(Path("taken.KVM"));
    window->save->click();
    dialogs.answerFile(Path("no-such-folder/map.KVM"));
    window->save->click();
    EXPECT_EQ(sound.beeps(), 2);
    EXPECT_EQ(Caption(), "View Maps");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.KVM"));
}

// The expected job is an empty entry at size 0, then each CRLF-separated line at size 10. A
// cancelled dialog and a failed job each beep once and add no job. Focus goes back to the text box
// afterwards.
TEST_F(Form2Test, PrintsTheWholeTextAtSizeTenAndBeepsOnCancelOrFailure) {
    window->clear->click();
    window->LogText->SetText("line 1\r\n70\xB0");
    window->print->click();
    ASSERT_EQ(printer.jobs().size(), 1u);
    const std::vector<FakePrinter::Line> expected{{"", 0}, {"line 1", 10}, {"70\xB0", 10}};
    EXPECT_EQ(printer.jobs()[0], expected);
    EXPECT_EQ(sound.beeps(), 0);

    printer.cancelNextDialog();
    window->print->click();
    printer.failNextJob();
    window->print->click();
    EXPECT_EQ(sound.beeps(), 2);
    EXPECT_EQ(printer.jobs().size(), 1u);
    EXPECT_EQ(window->focusWidget(), window->LogText);
}

// Clear empties the text and resets the caption but keeps the receiver's dump.
TEST_F(Form2Test, ClearEmptiesTheTextButNotTheDumpAndExitShowsTheMainWindow) {
    window->clear->click();
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(Caption(), "Korvadyne Maps");
    EXPECT_EQ(state.receiver.MapDumpText, MapDumpText());

    window->Command1->click();
    // Posting the deferred deletes lets the window's delete-on-close run, after which the QPointer
    // reads null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mainWindow.shown);
    EXPECT_TRUE(window.isNull());
}

} // namespace
} // namespace kv::test
