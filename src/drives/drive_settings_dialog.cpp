// SPDX-License-Identifier: GPL-3.0-or-later
#include "drives/drive_settings_dialog.h"

#include "core/text_file.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstdlib>

namespace kv {

namespace {

// A megabyte here is 1024 × 1024 bytes, the unit that the size box's " MB" stands for.
constexpr std::uint64_t kMegabyte = 1024u * 1024u;

} // namespace

DriveSettingsDialog::DriveSettingsDialog(const DriveSettings& settings, QWidget* parent)
    : QDialog(parent) {
    setObjectName("DriveSettingsDialog");
    setWindowTitle("Drive Recorder Settings");
    auto* layout = new QVBoxLayout(this);
    // Every control is parented to the dialog, so Qt deletes them with it.
    EnabledBox = new QCheckBox("Record every connection as a drive", this);
    EnabledBox->setObjectName("EnabledBox");
    EnabledBox->setChecked(settings.enabled);
    layout->addWidget(EnabledBox);

    auto* form = new QFormLayout;
    auto* folderRow = new QHBoxLayout;
    FolderEdit = new QLineEdit(QString::fromStdString(settings.folder.string()), this);
    FolderEdit->setObjectName("FolderEdit");
    FolderEdit->setMinimumWidth(320);
    auto* browse = new QPushButton("Browse...", this);
    browse->setObjectName("BrowseButton");
    connect(browse, &QPushButton::clicked, this, [this] {
        // A cancelled folder chooser returns an empty string, and the edit then keeps its text.
        const QString folder =
            QFileDialog::getExistingDirectory(this, "Drive Recordings Folder", FolderEdit->text());
        if (!folder.isEmpty()) {
            FolderEdit->setText(folder);
        }
    });
    folderRow->addWidget(FolderEdit, 1);
    folderRow->addWidget(browse);
    form->addRow("Folder:", folderRow);

    MaxSizeBox = new QSpinBox(this);
    MaxSizeBox->setObjectName("MaxSizeBox");
    MaxSizeBox->setRange(1, 1'000'000);
    MaxSizeBox->setSuffix(" MB");
    // Bytes become whole megabytes, rounded down and held to the box's range of 1..1,000,000
    // before narrowing to int. For example, 1.5 MB shows as 1 and 100 KB shows as 1, so pressing
    // OK rewrites such a limit as a whole number of megabytes.
    MaxSizeBox->setValue(static_cast<int>(std::min<std::uint64_t>(
        1'000'000, std::max<std::uint64_t>(1, settings.maxTotalBytes / kMegabyte))));
    form->addRow("Keep at most:", MaxSizeBox);

    MaxAgeBox = new QSpinBox(this);
    MaxAgeBox->setObjectName("MaxAgeBox");
    MaxAgeBox->setRange(1, 36'500);
    MaxAgeBox->setSuffix(" days");
    // An out-of-range number of days from the settings is pulled into the box's range instead of
    // being refused.
    MaxAgeBox->setValue(std::clamp(settings.maxAgeDays, 1, 36'500));
    form->addRow("Keep for:", MaxAgeBox);
    layout->addLayout(form);

    NoteLabel = new QLabel(
        "The oldest recordings go first when either limit is reached. The console reads these "
        "settings when it starts: changes apply from its next start.",
        this);
    NoteLabel->setObjectName("NoteLabel");
    NoteLabel->setWordWrap(true);
    layout->addWidget(NoteLabel);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

DriveSettings DriveSettingsDialog::Settings() const {
    DriveSettings settings;
    settings.enabled = EnabledBox->isChecked();
    // The folder text is trimmed, so surrounding spaces never become part of the path.
    settings.folder = FolderEdit->text().trimmed().toStdString();
    // The multiplication is done in 64 bits; at most 1,000,000 MB is about 1.05e12 bytes.
    settings.maxTotalBytes = static_cast<std::uint64_t>(MaxSizeBox->value()) * kMegabyte;
    settings.maxAgeDays = MaxAgeBox->value();
    return settings;
}

DriveSettings DriveSettingsToEdit(const std::filesystem::path& settingsFile,
                                  const DriveSettings& inForce) {
    try {
        // HOME may be unset, and an empty string is passed in that case.
        const char* home = std::getenv("HOME");
        return ParseDriveSettings(ReadTextFileBytes(settingsFile), inForce,
                                  home != nullptr ? home : "")
            .settings;
    } catch (const std::exception&) {
        return inForce;
    }
}

} // namespace kv
