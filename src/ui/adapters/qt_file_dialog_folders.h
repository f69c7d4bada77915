// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file dialogs' folders on Qt: the user's folder in the Documents folder
// (QStandardPaths), the remembered folders in the program's settings (QSettings). Tests point
// both at a folder of their own.

#include "ui/adapters/file_dialog_folders.h"

#include <QString>
#include <memory>

class QSettings;

namespace kv {

// The user's folder for the console's files, inside the Documents folder.
inline constexpr const char* kUserFolderName = "Korvadyne";

class QtFileDialogFolders : public FileDialogFolders {
  public:
    // The user's Documents folder and the program's own settings.
    QtFileDialogFolders();
    // `documentsFolder` in place of the user's Documents folder, the settings in the INI file
    // `settingsFile`.
    QtFileDialogFolders(const QString& documentsFolder, const QString& settingsFile);
    ~QtFileDialogFolders() override;

    std::string LastFolder(const std::string& dialog) const override;
    void RememberFolder(const std::string& dialog, const std::string& folder) override;
    bool IsWritableFolder(const std::string& folder) const override;
    std::string UserFolder() override;

  private:
    QString documentsFolder_;
    std::unique_ptr<QSettings> settings_;
};

} // namespace kv
