// SPDX-License-Identifier: GPL-3.0-or-later
// The logger window's recording, state table, files, notes, printing and views, driven through
// its real handlers on fakes.

#include "core/text_file.h"
#include "form4_fixture.h"
#include "formats/log_text.h"
#include "logging/log_file.h"
#include "ui/adapters/file_dialog_folders.h"
#include "ui/adapters/qt_file_dialog_folders.h"
#include "ui/adapters/widget_look.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <functional>

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class LoggerFiles : public Form4Test {
  protected:
    LoggerFiles() {
        folder = fs::temp_directory_path() / ("kv-logger-test-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    ~LoggerFiles() override { fs::remove_all(folder); }
    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    fs::path folder;
};

TEST_F(Form4Test, OpeningHidesTheMainWindowAndClosingShowsIt) {
    Open();
    EXPECT_FALSE(main.shown);
    EXPECT_EQ(form->windowTitle(), "Korvadyne LOGGER");
    EXPECT_EQ(form->Header->text().toStdString(),
              " LOG\t RPM\t LOAD\tT.P.S.\tTiming\tOutput\t Water\t  Air\tBattery\t AFR\tAux 1\t"
              "Aux 2\t Status\tErrors");
    EXPECT_FALSE(form->Quick->isEnabled());
    EXPECT_EQ(form->LogText->height(), Form4::kChartViewTextHeight);
    Close();
    EXPECT_TRUE(main.shown);
    EXPECT_TRUE(form.isNull());
}

TEST_F(Form4Test, LogStartRefusals) {
    struct Case {
        bool link;
        bool fileOpen;
        const char* message;
    };
    const Case cases[] = {
        {false, false, " No E.C.U. CONNECTED "},
        {false, true, " Data LOG File currently Open "},
        {true, true, " Data LOG File currently Open "},
    };
    Open();
    for (const Case& c : cases) {
        dialogs.clear();
        sound.clear();
        state.LinkConnected = c.link;
        logger.LogFileOpen = c.fileOpen;
        form->ONoff_Click();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, c.message);
        EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Error);
        EXPECT_EQ(sound.beeps(), 1);
        EXPECT_FALSE(logger.LoggerRecording);
        EXPECT_EQ(Text(), "");
        EXPECT_FALSE(form->Timer1->isArmed());
    }
}

// The watchdog cuts the link, or a log is opened into the running recording: LOG OFF (and
// Shift) still stop it, without a message, and the log gains no more records.
TEST_F(Form4Test, LogOffStopsARunningRecordingWhateverTheLinkAndTheLog) {
    struct Case {
        const char* name;
        bool linkAfterStart;
        bool logOpenedIntoIt;
        bool byShift;
    };
    const Case cases[] = {
        {"link lost", false, false, false},
        {"log opened into it", true, true, false},
        {"both", false, true, false},
        {"link lost, Shift", false, false, true},
        {"log opened into it, Shift", true, true, true},
    };
    for (const Case& c : cases) {
        logger = LoggerState{};
        log.text.clear();
        Open();
        Connect();
        form->ONoff_Click();
        Ticks(2);
        state.LinkConnected = c.linkAfterStart;
        if (c.logOpenedIntoIt) {
            log.text = KnownLog(3);
            form->Quick_Click(); // as Open Log does: the text is the log, and the log is closed
        }
        dialogs.clear();
        sound.clear();
        if (c.byShift) {
            Key(Qt::Key_Shift);
        } else {
            form->ONoff_Click();
        }
        EXPECT_FALSE(logger.LoggerRecording) << c.name;
        EXPECT_FALSE(form->Timer1->isArmed()) << c.name;
        EXPECT_TRUE(dialogs.messages().empty()) << c.name;
        EXPECT_EQ(sound.beeps(), 0) << c.name;
        EXPECT_EQ(form->ONoff->text(), "&LOG Start") << c.name;
        const std::string stopped = Text();
        Ticks(5);
        EXPECT_EQ(Text(), stopped) << c.name;

        // Starting again is refused as before.
        form->ONoff_Click();
        EXPECT_FALSE(logger.LoggerRecording) << c.name;
        ASSERT_EQ(dialogs.messages().size(), 1u) << c.name;
        EXPECT_EQ(dialogs.messages()[0].text,
                  c.logOpenedIntoIt ? " Data LOG File currently Open " : " No E.C.U. CONNECTED ")
            << c.name;
        Close();
    }
}

TEST_F(Form4Test, ShiftStartsAndStopsOnlyWhenConnectedAndNotClosed) {
    Open();
    Key(Qt::Key_Shift);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(sound.beeps(), 0);
    EXPECT_FALSE(logger.LoggerRecording);

    Connect();
    Key(Qt::Key_Shift);
    EXPECT_TRUE(logger.LoggerRecording);
    Key(Qt::Key_Shift);
    EXPECT_FALSE(logger.LoggerRecording);

    logger.LogFileOpen = true;
    Key(Qt::Key_Shift);
    EXPECT_FALSE(logger.LoggerRecording);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(Form4Test, RecordingStopsAtFiveHundredRecordsAndClosesTheLog) {
    Open();
    Connect();
    form->ONoff_Click();
    EXPECT_EQ(form->ONoff->text(), "&LOG OFF");
    EXPECT_EQ(BackColour(form->ONoff), QColor(255, 0, 0));
    EXPECT_FALSE(form->Insert->isEnabled());
    EXPECT_FALSE(form->Note->isEnabled());
    Ticks(501);
    const std::vector<int> numbers = RecordNumbers(Text());
    ASSERT_EQ(numbers.size(), 500u);
    EXPECT_EQ(numbers.front(), 1);
    EXPECT_EQ(numbers.back(), 500);
    EXPECT_FALSE(logger.LoggerRecording);
    EXPECT_TRUE(logger.LogFileOpen);
    EXPECT_EQ(form->ONoff->text(), "&LOG Start");
    EXPECT_EQ(BackColour(form->ONoff), QColor(0, 255, 0));
    EXPECT_EQ(form->Strip1->pointCount(), 500);
    Ticks(10);
    EXPECT_EQ(RecordNumbers(Text()).size(), 500u);
    form->ONoff_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, " Data LOG File currently Open ");
}

// Field 10 of each record line of `text` (after "# n" and nine fields: the AFR).
std::vector<std::string> AfrFields(const std::string& text) {
    std::vector<std::string> fields;
    for (auto r = NextLogRecord(text, 0); r.position != 0; r = NextLogRecord(text, r.position)) {
        std::size_t at = 0;
        for (int tab = 0; tab < 9 && at != std::string::npos; ++tab) {
            at = r.line.find('\t', at + 1);
        }
        fields.push_back(at == std::string::npos
                             ? "?"
                             : r.line.substr(at + 1, r.line.find('\t', at + 1) - at - 1));
    }
    return fields;
}

TEST_F(Form4Test, StopAndStartAddsATitleBlockAndNumberingGoesOn) {
    Open();
    Connect();
    state.live.RpmText = "2500";
    // The logger keeps the AFR as received; the quick log's "00.0" form would make these
    // "09.9" and "00.0".
    state.live.AfrText = "9.85";
    form->ONoff_Click();
    Ticks(3);
    form->ONoff_Click();
    EXPECT_TRUE(form->Insert->isEnabled());
    Ticks(3); // stopped: nothing recorded, nothing plotted
    EXPECT_EQ(form->Strip1->pointCount(), 3);
    state.live.AfrText = "00.00"; // as after a link reset
    form->ONoff_Click();
    Ticks(2);
    EXPECT_EQ(RecordNumbers(Text()), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(AfrFields(Text()),
              (std::vector<std::string>{"9.85", "9.85", "9.85", "00.00", "00.00"}));
    const std::string header = BuildLogHeader(LogRecorder::LoggerWindow, clock.now());
    const std::size_t second = Text().find(header, 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(Text().find(header), 0u);
    EXPECT_EQ(Text().substr(second + header.size()),
              BuildLogRecord(state, 4, "00.00") + BuildLogRecord(state, 5, "00.00"));
}

TEST_F(Form4Test, ClearLogFromEachState) {
    Open();
    Connect();
    // Recording: it goes on into the empty text, numbered from 1, without a title block.
    form->ONoff_Click();
    Ticks(3);
    form->clear_Click();
    EXPECT_EQ(Text(), "");
    EXPECT_TRUE(logger.LoggerRecording);
    Ticks(2);
    EXPECT_EQ(RecordNumbers(Text()), (std::vector<int>{1, 2}));
    EXPECT_EQ(Text().substr(0, 3), "# 1");
    form->ONoff_Click();
    // Closed: back to idle, and LOG Start works again.
    log.text = KnownLog(3);
    form->Quick_Click();
    EXPECT_TRUE(logger.LogFileOpen);
    form->clear_Click();
    EXPECT_FALSE(logger.LogFileOpen);
    EXPECT_EQ(log.text, "");
    EXPECT_EQ(form->Strip1->pointCount(), 0);
    EXPECT_EQ(form->Strip1->span(), 50);
    EXPECT_EQ(Slot(9), "");
    form->ONoff_Click();
    EXPECT_TRUE(logger.LoggerRecording);
}

TEST_F(Form4Test, ReopeningKeepsTheClosedLogAndEndsRecording) {
    Open();
    Connect();
    form->ONoff_Click();
    Ticks(2);
    Close();
    EXPECT_FALSE(logger.LoggerRecording);
    logger.LogFileOpen = true;
    Open();
    EXPECT_TRUE(logger.LogFileOpen);
    EXPECT_EQ(logger.LoggerRecordCount, 0);
    EXPECT_EQ(form->ONoff->text(), "&LOG Start");
    form->ONoff_Click();
    EXPECT_EQ(dialogs.messages().back().text, " Data LOG File currently Open ");
}

TEST_F(Form4Test, OpeningWithALogBufferShowsItClosed) {
    log.text = KnownLog(4);
    Open();
    EXPECT_EQ(Text(), log.text);
    EXPECT_TRUE(logger.LogFileOpen);
    EXPECT_EQ(form->Strip1->pointCount(), 4);
    EXPECT_TRUE(form->Quick->isEnabled());
    EXPECT_FALSE(form->Timer2->isArmed());
}

TEST_F(Form4Test, QuickButtonBlinksUntilUsed) {
    Open();
    form->Quick->setEnabled(true);
    form->Timer2->arm();
    timers.advance(300);
    EXPECT_EQ(BackColour(form->Quick), QColor(255, 0, 0));
    timers.advance(300);
    EXPECT_NE(BackColour(form->Quick), QColor(255, 0, 0));
    timers.advance(300);
    form->Quick_Click();
    EXPECT_FALSE(form->Timer2->isArmed());
    EXPECT_NE(BackColour(form->Quick), QColor(255, 0, 0));
}

// Exit and the close box each hand the logger's text to an empty LogBuffer: a recording not
// saved is not lost, it is the log the gauges window's player gets; a log already in
// LogBuffer stays, and an empty text leaves an empty LogBuffer empty.
TEST_F(Form4Test, ExitAndTheCloseBoxHandTheTextToAnEmptyLogBufferOnly) {
    struct Way {
        const char* name;
        std::function<void()> close;
    };
    const Way ways[] = {
        {"Exit",
         [this] {
             form->Quit_Click();
             FlushEvents(); // the window deletes itself
         }},
        {"the close box", [this] { Close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        log.text.clear();
        Open();
        form->clear_Click(); // a log shown before stays closed for recording until cleared
        Connect();
        form->ONoff_Click();
        Ticks(3);
        const std::string recorded = Text();
        ASSERT_EQ(RecordNumbers(recorded).size(), 3u);
        way.close(); // while recording
        EXPECT_EQ(log.text, recorded);
        EXPECT_FALSE(logger.LoggerRecording);
        EXPECT_TRUE(main.shown);

        log.text = "older";
        Open(); // shows "older"
        form->LogText->SetText("newer");
        way.close();
        EXPECT_EQ(log.text, "older");

        log.text.clear();
        Open();
        form->LogText->SetText("");
        way.close();
        EXPECT_EQ(log.text, "");
    }
}

TEST_F(Form4Test, InsertNotes) {
    Open();
    form->Note_Click();
    EXPECT_TRUE(dialogs.inputPrompts().empty()); // an empty log is not even asked about

    form->LogText->SetText("# 1\ta\t'\r\n");
    dialogs.answerInput("");
    form->Note_Click();
    EXPECT_EQ(Text(), "# 1\ta\t'\r\n");
    dialogs.answerInput("cold start, 8\xB0"
                        "c");
    form->Note_Click();
    ASSERT_EQ(dialogs.inputPrompts().size(), 2u);
    EXPECT_EQ(dialogs.inputPrompts()[1].prompt, "Insert Notes in DATA LOG");
    EXPECT_EQ(dialogs.inputPrompts()[1].title, "KORVADYNE");
    EXPECT_EQ(Text(), "NOTES: cold start, 8\xB0"
                      "c\r\n\r\n# 1\ta\t'\r\n");
}

TEST_F(LoggerFiles, SaveWritesTheTextAndCrLfAndNamesTheFile) {
    Open();
    state.live.AfrText = "9.85";
    RecordAndStop(3);
    form->LogText->InsertText(0, "NOTES: \xB0\r\n\r\n");
    const std::string path = (folder / "run.KVL").string();
    dialogs.answerFile(path);
    form->save_Click();
    ASSERT_EQ(dialogs.saveRequests().size(), 1u);
    EXPECT_EQ(dialogs.saveRequests()[0].filter, "LOG files (*.KVL);;CSV files (*.csv)");
    EXPECT_EQ(ReadTextFileBytes(path), Text() + "\r\n");
    EXPECT_EQ(AfrFields(ReadTextFileBytes(path)),
              (std::vector<std::string>{"9.85", "9.85", "9.85"}));
    EXPECT_EQ(form->windowTitle().toStdString(), "Korvadyne LOGGER  - " + path);
    EXPECT_EQ(sound.beeps(), 0);
    form->ONoff_Click();
    EXPECT_EQ(form->windowTitle(), "Korvadyne LOGGER");

    // Cancel: no beep; a file that cannot be written: a beep, the old file as it was.
    form->save_Click();
    EXPECT_EQ(sound.beeps(), 0);
    dialogs.answerFile((folder / "no-such-folder" / "x.KVL").string());
    form->save_Click();
    EXPECT_EQ(sound.beeps(), 1);
}

// The folders of a user in the test's folder, beside the folder of an installed program that
// the user may not write to (it is refused to root too, who may write anywhere).
class InstalledProgramFolders : public QtFileDialogFolders {
  public:
    explicit InstalledProgramFolders(const fs::path& root)
        : QtFileDialogFolders(QString::fromStdString((root / "Documents").string()),
                              QString::fromStdString((root / "settings.ini").string())),
          program((root / "usr" / "share" / "korvadyne").string()) {
        fs::create_directories(program);
        fs::permissions(program, fs::perms(0555));
    }
    bool IsWritableFolder(const std::string& candidate) const override {
        return candidate != program && QtFileDialogFolders::IsWritableFolder(candidate);
    }

    const std::string program;
};

TEST_F(LoggerFiles, WithAReadOnlyProgramFolderSaveLogStartsInTheUsersFolderAndSaves) {
    InstalledProgramFolders folders(folder);
    FolderRememberingDialogs remembering(dialogs, folders);
    const fs::path user = folder / "Documents" / "Korvadyne";
    OpenWith(remembering, folders.program);
    RecordAndStop(3);
    EXPECT_FALSE(fs::exists(user)) << "made when a dialog first needs it";

    const std::string saved = (user / "run.KVL").string();
    dialogs.answerFile(saved);
    form->save_Click();
    ASSERT_EQ(dialogs.saveRequests().size(), 1u);
    EXPECT_EQ(dialogs.saveRequests()[0].initialFolder, user.string());
    EXPECT_EQ(ReadTextFileBytes(saved), Text() + "\r\n");
    EXPECT_EQ(form->windowTitle().toStdString(), "Korvadyne LOGGER  - " + saved);
    EXPECT_EQ(sound.beeps(), 0);

    // Open Log shares the logs' folder with Save Log.
    form->open_Click();
    ASSERT_EQ(dialogs.openRequests().size(), 1u);
    EXPECT_EQ(dialogs.openRequests()[0].initialFolder, user.string());

    // Saved in a folder of the user's choice, the next Save Log starts there, also in the
    // next run of the program.
    fs::create_directories(folder / "car");
    dialogs.answerFile((folder / "car" / "second.KVL").string());
    form->save_Click();
    form->save_Click(); // cancelled
    EXPECT_EQ(dialogs.saveRequests()[2].initialFolder, (folder / "car").string());
    form->open_Click(); // cancelled
    ASSERT_EQ(dialogs.openRequests().size(), 2u);
    EXPECT_EQ(dialogs.openRequests()[1].initialFolder, (folder / "car").string())
        << "after Save Log into a folder, Open Log starts there too";
    InstalledProgramFolders nextRun(folder);
    EXPECT_EQ(StartFolder(nextRun, kLogFileKind, nextRun.program), (folder / "car").string());

    // A save that fails beeps and leaves the caption as it was.
    const QString caption = form->windowTitle();
    dialogs.answerFile((folder / "gone" / "third.KVL").string());
    form->save_Click();
    EXPECT_EQ(sound.beeps(), 1);
    EXPECT_EQ(form->windowTitle(), caption);
    // The folder remembered no longer exists: back to the user's folder.
    form->save_Click(); // cancelled
    EXPECT_EQ(dialogs.saveRequests()[4].initialFolder, user.string());
}

TEST_F(LoggerFiles, OpenShowsTheFileAndClosesTheLog) {
    const std::string bytes = "NOTES: tuned\r\n\r\n" + KnownLog(5);
    const std::string path = Write("five.KVL", bytes);
    Open();
    dialogs.answerFile(path);
    form->Insert->setEnabled(false);
    form->open_Click();
    EXPECT_EQ(Text(), LogTextFromFileBytes(bytes));
    EXPECT_EQ(log.text, Text());
    EXPECT_EQ(logger.OpenedText, Text());
    EXPECT_TRUE(logger.LogFileOpen);
    EXPECT_TRUE(form->Insert->isEnabled());
    EXPECT_EQ(form->Strip1->pointCount(), 5);
    EXPECT_EQ(form->windowTitle().toStdString(), "Korvadyne LOGGER  - " + path);

    // Saved again, it comes back byte for byte (plus the CR LF every save adds).
    const std::string again = (folder / "again.KVL").string();
    dialogs.answerFile(again);
    form->save_Click();
    EXPECT_EQ(ReadTextFileBytes(again), Text() + "\r\n");
}

TEST_F(LoggerFiles, DamagedAndOversizedFiles) {
    std::string noise;
    for (int i = 0; i < 200000; ++i) {
        noise.push_back(static_cast<char>((i * 7919 + i / 13) & 0xFF));
    }
    const struct {
        const char* name;
        std::string bytes;
        int records;
    } cases[] = {
        {"noise.KVL", noise, -1},
        {"no-line-ends.KVL", std::string(100000, 'x') + "# 1\t1\t'", 1},
        {"hash-without-quote.KVL", "# 1\t1000\t2\r\n# 2\t3000\t4\t'\r\n", 1},
        {"short-record.KVL", "# 1\t2500\t'\r\n", 1},
    };
    Open();
    for (const auto& c : cases) {
        dialogs.answerFile(Write(c.name, c.bytes));
        logger.LogFileOpen = false;
        form->open_Click();
        EXPECT_TRUE(logger.LogFileOpen) << c.name;
        if (c.records >= 0) {
            EXPECT_EQ(form->Strip1->pointCount(), c.records) << c.name;
        }
    }
    EXPECT_EQ(sound.beeps(), 0);

    // Over 64 MB: refused with a beep, the text and the buffer as they were.
    const fs::path big = folder / "big.KVL";
    std::ofstream(big, std::ios::binary) << "x";
    fs::resize_file(big, kMaxLogFileBytes + 1);
    const std::string before = Text();
    dialogs.answerFile(big.string());
    form->open_Click();
    EXPECT_EQ(sound.beeps(), 1);
    EXPECT_EQ(Text(), before);
    // A folder and a missing file: a beep each.
    dialogs.answerFile(folder.string());
    form->open_Click();
    dialogs.answerFile((folder / "missing.KVL").string());
    form->open_Click();
    EXPECT_EQ(sound.beeps(), 3);
}

TEST_F(Form4Test, PrintLogPrintsTheWholeText) {
    Open();
    form->LogText->SetText("NOTES: a\r\n\r\n# 1\t85\xB0"
                           "c\t'\r\n");
    form->print_Click();
    ASSERT_EQ(printer.jobs().size(), 1u);
    const auto& lines = printer.jobs()[0];
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "");
    EXPECT_EQ(lines[1], (FakePrinter::Line{"NOTES: a", 10}));
    EXPECT_EQ(lines[3], (FakePrinter::Line{"# 1\t85\xB0"
                                           "c\t'",
                                           10}));
    EXPECT_EQ(sound.beeps(), 0);
    printer.cancelNextDialog();
    form->print_Click();
    EXPECT_EQ(sound.beeps(), 1);
    EXPECT_EQ(printer.jobs().size(), 1u);
}

TEST_F(Form4Test, ViewTextAndChartByButtonAndKeys) {
    Open();
    form->Command1_Click();
    EXPECT_TRUE(form->TextView());
    EXPECT_EQ(form->Command1->text(), "&View Chart");
    EXPECT_EQ(form->LogText->geometry().bottom() + 1, form->height() - Form4::kTextViewBottomGap);
    form->Command1_Click();
    EXPECT_EQ(form->LogText->height(), 49);
    EXPECT_EQ(form->Command1->text(), "&View Text");
    // C, T and Ctrl switch too, also while the text box has the focus (and still get typed).
    form->LogText->SetText("");
    Key(Qt::Key_C);
    EXPECT_TRUE(form->TextView());
    EXPECT_EQ(Text(), "c");
    Key(Qt::Key_T);
    EXPECT_FALSE(form->TextView());
    Key(Qt::Key_Control);
    EXPECT_TRUE(form->TextView());
}

} // namespace
} // namespace kv::test
