// SPDX-License-Identifier: GPL-3.0-or-later
// Save Log as CSV in the logger window, and the save dialog's suffix following the filter the
// user picks.

#include "core/text_file.h"
#include "form4_fixture.h"
#include "logging/log_csv.h"
#include "ui/adapters/qt_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Three ticks of recording give three records, and saving them to a .csv path must write exactly
// what LogTextToCsv makes of the window's text, leave the title unchanged and not beep; a second
// save into a folder that does not exist beeps once.
TEST_F(Form4Test, SaveLogAsCsvWritesTheRecordsAndKeepsTheWindowsLog) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Open();
    RecordAndStop(3);
    const std::string path = folder.path().toStdString() + "/run.csv";
    dialogs.answerFile(path, kSaveCsvFilter);
    form->save_Click();

    ASSERT_EQ(dialogs.saveRequests().size(), 1u);
    EXPECT_EQ(dialogs.saveRequests()[0].filter, "LOG files (*.KVL);;CSV files (*.csv)");
    const LogCsv expected = LogTextToCsv(Text());
    EXPECT_EQ(expected.records, 3u);
    EXPECT_EQ(ReadTextFileBytes(path), expected.text);
    EXPECT_EQ(form->windowTitle(), "Korvadyne LOGGER") << "a CSV is no log file of the window";
    EXPECT_EQ(sound.beeps(), 0);

    // The missing folder makes the write fail, which shows up as the beep count going from 0 to 1.
    dialogs.answerFile(folder.path().toStdString() + "/no-such-folder/run.csv", kSaveCsvFilter);
    form->save_Click();
    EXPECT_EQ(sound.beeps(), 1);
}

// The suffix typed decides what is written, whichever filter was picked: a *.KVL file always
// holds a log that Open Log shows, a *.csv file always the records as CSV.
TEST_F(Form4Test, SaveLogWritesWhatTheTypedSuffixSays) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Open();
    // The literals are split after each \xB0 because a hex escape also takes a following "c" as a
    // hex digit, which would give a different byte.
    const std::string logText = "# 1\t2500\t 08psi\t 35%\t18\xB0\t2.38mS\t 85\xB0"
                                "c\t 32\xB0"
                                "c\t13.75v\t14.7\t.\t.\t.\t.\t'\r\n"
                                "# 2\t3100\t-10 Hg\t 05%\t-5\xB0\t12.14mS\t -2\xB0"
                                "c\t 21\xB0"
                                "c\t12.50v\t09.9\t.\t.\tSaving\tRPM\t'\r\n";
    // Each record becomes one row of numbers and units: " 08psi" gives 8,psi, "-10 Hg" gives
    // -10,Hg, "13.75v" gives 13.75 and "09.9" gives 9.9. The two "." fields after the AFR turn
    // into empty fields, while Status and Errors keep their ".".
    const std::string csv = std::string(kLogCsvHeader) +
                            "\r\n"
                            "1,2500,8,psi,35,18,2.38,mS,85,32,13.75,14.7,,,.,.\r\n"
                            "2,3100,-10,Hg,5,-5,12.14,mS,-2,21,12.5,9.9,,,Saving,RPM\r\n";
    struct Case {
        const char* name;
        const char* filter;
        bool csv;
    };
    // Suffixes match in any letter case, and an empty filter still gives CSV for "run.Csv". Only
    // names with no suffix fall back to the filter: "plain" with the CSV filter gives CSV, and
    // "plain2" with the log filter gives a log.
    const Case cases[] = {
        {"run.KVL", kSaveCsvFilter, false},
        {"run.kvl", kSaveCsvFilter, false},
        {"run.csv", kSaveLogFilter, true},
        {"run.CSV", kSaveLogFilter, true},
        {"run.Csv", "", true},
        {"plain", kSaveCsvFilter, true},
        {"plain2", kSaveLogFilter, false},
    };
    for (const Case& c : cases) {
        const std::string path = folder.path().toStdString() + "/" + c.name;
        // The log branch ends with Open Log, so each case clears the window first and then starts
        // from the same text.
        form->clear_Click();
        form->LogText->SetText(logText);
        dialogs.answerFile(path, c.filter);
        form->save_Click();
        if (c.csv) {
            EXPECT_EQ(ReadTextFileBytes(path), csv) << c.name;
            EXPECT_EQ(form->windowTitle(), "Korvadyne LOGGER") << c.name;
        } else {
            // A log save adds one CR LF after the text and puts the path in the title, but a CSV
            // save leaves the title as it was.
            EXPECT_EQ(ReadTextFileBytes(path), logText + "\r\n") << c.name;
            EXPECT_EQ(form->windowTitle().toStdString(), "Korvadyne LOGGER  - " + path) << c.name;
            // and Open Log shows its records
            dialogs.answerFile(path);
            form->open_Click();
            // Reading back two points shows that the saved file parses as a log.
            EXPECT_EQ(form->Strip1->pointCount(), 2) << c.name;
        }
    }
    EXPECT_EQ(sound.beeps(), 0);
}

// Answers the save dialog once it shows: picks the filter at `filterIndex` as a user would
// (which is what makes the dialog report a chosen filter), types `name`, and accepts.
void AnswerSaveDialog(int filterIndex, const QString& name) {
    // saveFile blocks inside the modal dialog's own event loop, so the answer is set up before the
    // call. It then runs from that loop, checking every 20 ms until the dialog appears, and
    // deletes its timer once it has answered.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, filterIndex, name] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        // Each Down key moves the filter combo one entry, so index 1 selects the second filter. If
        // the combo is missing, no filter is picked.
        for (int i = 0; types != nullptr && i < filterIndex; ++i) {
            QTest::keyClick(types, Qt::Key_Down);
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll->start(20);
}

// This uses the real Qt dialog: the typed "run" gets ".csv" under filter 1 and ".KVL" under filter
// 0.
TEST(SaveDialog, TypedNameGetsTheSuffixOfTheFilterPicked) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QtDialogs dialogs;
    const FileDialogRequest request = SaveLogRequest(folder.path().toStdString());
    struct Case {
        int filterIndex;
        const char* file;
        const char* filter;
    };
    for (const Case& c : {Case{1, "run.csv", kSaveCsvFilter}, Case{0, "run.KVL", kSaveLogFilter}}) {
        AnswerSaveDialog(c.filterIndex, QStringLiteral("run"));
        const auto answer = dialogs.saveFile(request);
        ASSERT_TRUE(answer.has_value()) << c.file;
        EXPECT_EQ(fs::path(answer->path).filename().string(), c.file);
        EXPECT_EQ(answer->selectedFilter, c.filter);
    }
}

} // namespace
} // namespace kv::test
