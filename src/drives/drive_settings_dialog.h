// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Drive Recorder Settings": on or off, the folder, the most the recordings may take together
// and the oldest they may be; OK writes the settings file.

#include "ui/adapters/drive_recording_files.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace kv {

class DriveSettingsDialog : public QDialog {
    Q_OBJECT

  public:
    DriveSettingsDialog(const DriveSettings& settings, QWidget* parent = nullptr);

    // The settings as the controls hold them.
    DriveSettings Settings() const;

    QCheckBox* EnabledBox = nullptr;
    QLineEdit* FolderEdit = nullptr;
    QSpinBox* MaxSizeBox = nullptr; // megabytes
    QSpinBox* MaxAgeBox = nullptr;  // days
    QLabel* NoteLabel = nullptr;
};

// The settings the dialog starts from: the file's when it can be read, else `inForce`.
DriveSettings DriveSettingsToEdit(const std::filesystem::path& settingsFile,
                                  const DriveSettings& inForce);

} // namespace kv
