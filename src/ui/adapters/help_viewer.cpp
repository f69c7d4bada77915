// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/help_viewer.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace kv {

bool DesktopHelpViewer::openHelpFile(const std::string& path) {
    // Turns the local path into a file URL and returns whether Qt's desktop services could open
    // it.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

} // namespace kv
