// SPDX-License-Identifier: GPL-3.0-or-later
// The name a save dialog saves to: the chosen filter's suffix added to a name typed without
// one, a typed suffix kept; and a real Qt save dialog that is typed into.

#include "temp_folder.h"
#include "ui/adapters/qt_dialogs.h"
#include "ui/adapters/save_file_name.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

namespace kv {
namespace {

constexpr const char* kMaps = "Map files (*.KVM)";
constexpr const char* kLogs = "LOG files (*.KVL)";
constexpr const char* kCsv = "CSV files (*.csv)";
constexpr const char* kPng = "PNG images (*.png)";

TEST(SavedFileName, AddsTheChosenFiltersSuffixToANameWithout) {
    struct Case {
        const char* typed;
        const char* filter;
        const char* saved;
    };
    const Case cases[] = {
        {"/home/u/Documents/Korvadyne/map2", kMaps, "/home/u/Documents/Korvadyne/map2.KVM"},
        {"/home/u/map2.KVM", kMaps, "/home/u/map2.KVM"},
        {"/home/u/map2.kvm", kMaps, "/home/u/map2.kvm"},
        {"/home/u/run", kLogs, "/home/u/run.KVL"},
        {"/home/u/run", kCsv, "/home/u/run.csv"},
        // A typed suffix of another filter is kept as typed.
        {"/home/u/run.csv", kLogs, "/home/u/run.csv"},
        {"/home/u/run.KVL", kCsv, "/home/u/run.KVL"},
        {"/home/u/targets", kCsv, "/home/u/targets.csv"},
        {"/home/u/heat", kPng, "/home/u/heat.png"},
        // The suffix is what follows the file name's last ".", not a folder's.
        {"/home/u/runs.2024/map2", kMaps, "/home/u/runs.2024/map2.KVM"},
        {"/home/u/map.v2", kMaps, "/home/u/map.v2"},
        {"/home/u/map2.", kMaps, "/home/u/map2..KVM"},
        {"map2", kMaps, "map2.KVM"},
        // A filter that names no suffix adds none.
        {"/home/u/map2", "All files (*)", "/home/u/map2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SavedFileName(c.typed, c.filter), c.saved) << c.typed << " " << c.filter;
    }
}

TEST(SavedFileName, FilterSuffixes) {
    EXPECT_EQ(FilterSuffix(kMaps), "KVM");
    EXPECT_EQ(FilterSuffix("CSV files (*.csv *.txt)"), "csv");
    EXPECT_EQ(FilterSuffix("All files (*)"), "");
}

// Types `name` into the save dialog that is about to open, picks the filter at `filterIndex`,
// and accepts the dialog.
void TypeIntoNextSaveDialog(const QString& name, int filterIndex) {
    QTimer::singleShot(0, [name, filterIndex] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(filterIndex);
        emit combo->activated(filterIndex);
        emit combo->textActivated(combo->currentText());
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        static_cast<QDialog*>(dialog)->accept(); // as the Save button does
    });
}

TEST(QtDialogsSave, EverySaveDialogAddsTheSuffixOfTheFilterChosen) {
    testing::TempFolder folder;
    const std::string start = folder.path().string();
    QtDialogs dialogs;
    struct Case {
        FileDialogRequest request;
        const char* typed;
        int filterIndex;
        const char* saved;
        const char* filter;
    };
    const Case cases[] = {
        // Save Map asks for no suffix of its own: the filter's is added.
        {{"Save Map", kMaps, start, "", "maps"}, "map2", 0, "map2.KVM", kMaps},
        {{"Save Log", std::string(kLogs) + ";;" + kCsv, start, "KVL", "logs"},
         "run",
         0,
         "run.KVL",
         kLogs},
        {{"Save Log", std::string(kLogs) + ";;" + kCsv, start, "KVL", "logs"},
         "run",
         1,
         "run.csv",
         kCsv},
        {{"Save Log", std::string(kLogs) + ";;" + kCsv, start, "KVL", "logs"},
         "other.csv",
         0,
         "other.csv",
         kLogs},
        {{"Save Heat Map", kPng, start, "", "exports"}, "heat", 0, "heat.png", kPng},
    };
    for (const Case& c : cases) {
        TypeIntoNextSaveDialog(QString::fromLatin1(c.typed), c.filterIndex);
        const std::optional<FileDialogAnswer> answer = dialogs.saveFile(c.request);
        ASSERT_TRUE(answer.has_value()) << c.typed;
        EXPECT_EQ(answer->path, (folder / c.saved).string()) << c.typed;
        EXPECT_EQ(answer->selectedFilter, c.filter) << c.typed;
    }
}

} // namespace
} // namespace kv
