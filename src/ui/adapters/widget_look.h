// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours, captions and visibility of plain widgets, read back the way the console's handlers
// test them ("if the gauge is blue", "if the label is visible").

#include <QColor>
#include <QString>
#include <QWidget>
#include <string>

class QLabel;

namespace kv {

// Background and text colour through the widget's own palette roles.
void SetBackColour(QWidget* widget, const QColor& colour);
QColor BackColour(const QWidget* widget);
void SetForeColour(QWidget* widget, const QColor& colour);
QColor ForeColour(const QWidget* widget);

// A control's own Visible setting, whether or not its window is on screen.
inline bool IsShown(const QWidget* widget) {
    return !widget->isHidden();
}

// Latin-1 texts at the widget boundary.
QString Latin1(const std::string& text);
std::string FromLatin1(const QString& text);
// A Latin-1 text of CR LF lines as a widget shows it: one line break per CR LF.
QString Latin1Lines(const std::string& text);

// Writes the caption only when it differs from the one shown. True when it wrote.
bool SetCaption(QLabel* label, const std::string& caption);
std::string Caption(const QLabel* label);

} // namespace kv
