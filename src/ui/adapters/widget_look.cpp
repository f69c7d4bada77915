// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/widget_look.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace kv {

// Returns early only when the colour already matches and auto-fill is on. A palette colour without
// auto-fill would not paint the background, so both are checked.
void SetBackColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    if (palette.color(widget->backgroundRole()) == colour && widget->autoFillBackground()) {
        return;
    }
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QColor BackColour(const QWidget* widget) {
    return widget->palette().color(widget->backgroundRole());
}

// Writes the palette only when the colour differs, so setting the same colour again changes
// nothing.
void SetForeColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    if (palette.color(widget->foregroundRole()) == colour) {
        return;
    }
    palette.setColor(widget->foregroundRole(), colour);
    widget->setPalette(palette);
}

QColor ForeColour(const QWidget* widget) {
    return widget->palette().color(widget->foregroundRole());
}

// Each byte becomes the character with the same code. The explicit size keeps zero bytes and
// anything after them.
QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromLatin1(const QString& text) {
    // Characters beyond Latin-1 have no byte of their own, so only Latin-1 text comes back
    // exactly.
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString Latin1Lines(const std::string& text) {
    QString shown = Latin1(text);
    // Only CR LF pairs become one break; a lone CR or LF is left as it stands.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

bool SetCaption(QLabel* label, const std::string& caption) {
    const QString text = Latin1(caption);
    // The comparison is made on the converted text, so an unchanged caption returns false without
    // touching the label.
    if (label->text() == text) {
        return false;
    }
    label->setText(text);
    return true;
}

std::string Caption(const QLabel* label) {
    return FromLatin1(label->text());
}

} // namespace kv
