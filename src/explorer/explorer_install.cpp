// SPDX-License-Identifier: GPL-3.0-or-later
#include "explorer/explorer_install.h"

#include "shell/menu_places.h"

#include <QFileDialog>

namespace kv {

LogExplorerOwner::LogExplorerOwner(LogExplorerContext context) : context_(std::move(context)) {}

LogExplorerOwner::LogExplorerOwner(MainWindowAccess& window, LogExplorerContext context)
    : context_(std::move(context)), main_(&window) {
    window.Menus().Add(MenuItem("LogExplorer", "Log E&xplorer", "Main_Functions",
                                menu_place::functions::LogExplorer, [this] { Show(); }),
                       registered_);
}

void LogExplorerOwner::Show() {
    LogExplorerWindow& window = window_.Open([this] { return new LogExplorerWindow(context_); });
    if (main_ != nullptr) {
        main_->KeepActiveBeside(window);
    }
    window.Show();
}

std::vector<std::string> ChooseLogFiles(QWidget* parent, const std::string& folder) {
    const QStringList files = QFileDialog::getOpenFileNames(
        parent, QStringLiteral("Open Logs"), QString::fromStdString(folder),
        QStringLiteral("LOG files (*.KVL *.kvl)"));
    std::vector<std::string> paths;
    for (const QString& file : files) {
        paths.push_back(file.toStdString());
    }
    return paths;
}

std::string ChooseLogFolder(QWidget* parent, const std::string& folder) {
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Open a Folder of Logs"),
                                             QString::fromStdString(folder))
        .toStdString();
}

std::unique_ptr<LogExplorerOwner> InstallLogExplorer(MainWindowAccess& window,
                                                     LogExplorerContext context) {
    QWidget* parent = window.MainWindowWidget();
    if (!context.chooseLogFiles) {
        context.chooseLogFiles = [parent](const std::string& folder) {
            return ChooseLogFiles(parent, folder);
        };
    }
    if (!context.chooseFolder) {
        context.chooseFolder = [parent](const std::string& folder) {
            return ChooseLogFolder(parent, folder);
        };
    }
    return std::make_unique<LogExplorerOwner>(window, std::move(context));
}

} // namespace kv
