#include "ui/adapters/help_viewer.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace kv {

void DesktopHelpViewer::openHelpFile(const std::string& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

} // namespace kv
