// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/qt_dialogs.h"

#include "ui/adapters/save_file_name.h"
#include "ui/adapters/widget_look.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QString>
#include <algorithm>

namespace kv {

namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The width of the longest line, a Tab standing for the label's tab stop.
int NaturalWidth(const QFontMetrics& metrics, const QString& text) {
    constexpr int kTabStop = 80; // the default tab distance of a label's text layout
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const int tabs = static_cast<int>(line.count(QLatin1Char('\t')));
        QString rest = line;
        rest.remove(QLatin1Char('\t'));
        widest = std::max(widest, tabs * kTabStop + metrics.horizontalAdvance(rest));
    }
    return widest + 16;
}

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString FromLatin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString FilterSuffixOf(const QString& filter) {
    return FromUtf8(FilterSuffix(filter.toStdString()));
}

// The path answered, when a dialog that did not add the suffix itself (a desktop's own
// dialog may not) leaves SavedFileName a different name: nothing when that file exists and
// the user does not want it replaced.
std::optional<std::string> CheckedSavePath(QWidget* owner, const std::string& chosen,
                                           const std::string& filter) {
    const std::string path = SavedFileName(chosen, filter);
    if (path == chosen || !QFileInfo::exists(FromUtf8(path))) {
        return path;
    }
    const auto answer =
        QMessageBox::question(owner, QString::fromLatin1(kMessageTitle),
                              QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                  .arg(QFileInfo(FromUtf8(path)).fileName()));
    if (answer != QMessageBox::Yes) {
        return std::nullopt;
    }
    return path;
}

std::optional<FileDialogAnswer> RunFileDialog(const FileDialogRequest& request,
                                              QFileDialog::AcceptMode mode) {
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QFileDialog dialog(owner.data(), FromUtf8(request.title), FromUtf8(request.initialFolder),
                       FromUtf8(request.filter));
    dialog.setProperty(kCommonDialogProperty, true);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave) {
        // A name typed without a suffix gets the one of the filter the user picked, so "map2"
        // becomes map2.KVM, and "run" saved as "CSV files (*.csv)" run.csv, not a CSV named
        // run.KVL (SavedFileName).
        const QString first = request.defaultSuffix.empty()
                                  ? FilterSuffixOf(dialog.selectedNameFilter())
                                  : FromUtf8(request.defaultSuffix);
        dialog.setDefaultSuffix(first);
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString& filter) { dialog.setDefaultSuffix(FilterSuffixOf(filter)); });
    }
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (owner && owner->isVisible()) {
        owner->activateWindow();
    }
    if (!accepted) {
        return std::nullopt;
    }
    const std::string chosen = dialog.selectedFiles().constFirst().toStdString();
    const std::string filter = dialog.selectedNameFilter().toStdString();
    if (mode != QFileDialog::AcceptSave) {
        return FileDialogAnswer{chosen, filter};
    }
    const std::optional<std::string> path = CheckedSavePath(owner.data(), chosen, filter);
    if (!path) {
        return std::nullopt;
    }
    return FileDialogAnswer{*path, filter};
}

} // namespace

bool IsCommonDialog(const QWidget* window) {
    return window != nullptr && window->property(kCommonDialogProperty).toBool();
}

void QtDialogs::showMessage(const std::string& text, MessageIcon icon) {
    showMessageWithDetail(text, icon, "");
}

void QtDialogs::showMessageWithDetail(const std::string& text, MessageIcon icon,
                                      const std::string& detail) {
    const QString shown = Latin1Lines(text);
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QMessageBox box(BoxIcon(icon), QString::fromLatin1(kMessageTitle), shown, QMessageBox::Ok,
                    owner.data());
    box.setProperty(kCommonDialogProperty, true);
    if (!detail.empty()) {
        box.setDetailedText(FromUtf8(detail));
    }
    // Lines are laid out by the text itself (the quick-keys table): the box must be wide
    // enough for the longest one rather than wrap it.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const int natural = NaturalWidth(label->fontMetrics(), shown);
        const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        const int limit = screen != nullptr ? screen->availableGeometry().width() - 120 : natural;
        label->setMinimumWidth(std::min(natural, limit));
    }
    box.exec();
    // Give the activation back, also where no window manager does it, so the window's menu
    // shortcuts keep working after the box.
    if (owner && owner->isVisible()) {
        owner->activateWindow();
    }
}

std::optional<FileDialogAnswer> QtDialogs::openFile(const FileDialogRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<FileDialogAnswer> QtDialogs::saveFile(const FileDialogRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptSave);
}

bool QtDialogs::askYesNo(const std::string& question) {
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(kMessageTitle),
                    Latin1Lines(question), QMessageBox::Yes | QMessageBox::No, owner.data());
    box.setProperty(kCommonDialogProperty, true);
    box.setDefaultButton(QMessageBox::No);
    const bool yes = box.exec() == QMessageBox::Yes;
    if (owner && owner->isVisible()) {
        owner->activateWindow();
    }
    return yes;
}

std::optional<std::string> QtDialogs::inputBox(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText) {
    const QPointer<QWidget> owner = QApplication::activeWindow();
    QInputDialog dialog(owner.data());
    dialog.setProperty(kCommonDialogProperty, true);
    dialog.setWindowTitle(FromLatin1(title.empty() ? std::string(kMessageTitle) : title));
    dialog.setLabelText(FromLatin1(prompt));
    dialog.setTextValue(FromLatin1(defaultText));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (owner && owner->isVisible()) {
        owner->activateWindow();
    }
    if (!accepted) {
        return std::nullopt;
    }
    const QByteArray bytes = dialog.textValue().toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace kv
