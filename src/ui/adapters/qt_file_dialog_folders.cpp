// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/qt_file_dialog_folders.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <unistd.h>

namespace kv {

namespace {

// The settings of the console, one file for the program whatever its window title says.
constexpr const char* kOrganisation = "Korvadyne";
// These two strings name the native per-user settings store of the default constructor. The other
// constructor uses the INI file it is given.
constexpr const char* kProgram = "korvadyne";

// One key per memory name, grouped as "FileDialogs/<dialog>".
QString FolderKey(const std::string& dialog) {
    return QStringLiteral("FileDialogs/") + QString::fromStdString(dialog);
}

} // namespace

QtFileDialogFolders::QtFileDialogFolders()
    : documentsFolder_(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)),
      settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QString::fromLatin1(kOrganisation),
                                            QString::fromLatin1(kProgram))) {}

// Keeps the folders in the given INI file and uses the given documents folder instead of the
// platform's.
QtFileDialogFolders::QtFileDialogFolders(const QString& documentsFolder,
                                         const QString& settingsFile)
    : documentsFolder_(documentsFolder),
      settings_(std::make_unique<QSettings>(settingsFile, QSettings::IniFormat)) {}

QtFileDialogFolders::~QtFileDialogFolders() = default;

// A key never set reads as an empty string, which StartFolder takes as no folder.
std::string QtFileDialogFolders::LastFolder(const std::string& dialog) const {
    return settings_->value(FolderKey(dialog)).toString().toStdString();
}

void QtFileDialogFolders::RememberFolder(const std::string& dialog, const std::string& folder) {
    settings_->setValue(FolderKey(dialog), QString::fromStdString(folder));
    // Writes the setting to storage at once rather than waiting for the settings object to be
    // destroyed.
    settings_->sync();
}

bool QtFileDialogFolders::IsWritableFolder(const std::string& folder) const {
    // A file is made in a folder the user may write to and enter; access() also knows
    // read-only mounts.
    return !folder.empty() && QDir(QString::fromStdString(folder)).exists() &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string QtFileDialogFolders::UserFolder() {
    // Empty when the platform reports no documents location.
    if (documentsFolder_.isEmpty()) {
        return {};
    }
    const QString folder = QDir(documentsFolder_).filePath(QString::fromLatin1(kUserFolderName));
    // mkpath also creates missing parents and succeeds when the folder already exists, so later
    // calls return the same path. A failure gives an empty string.
    if (!QDir().mkpath(folder)) {
        return {};
    }
    return folder.toStdString();
}

} // namespace kv
