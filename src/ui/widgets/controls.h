// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Creating the controls of a window at their design positions.

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;
class QLabel;

namespace kv {

// A design rectangle inside the parent, in twips.
struct Twips {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Names the control and puts it at its design rectangle.
void Place(QWidget* control, const QString& name, Twips where);

struct LabelLook {
    QFont font;
    QColor back; // invalid: transparent
    QColor fore{0, 0, 0};
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool border = false;
};

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, Twips where,
                  const LabelLook& look);

// Gives a label its font, colours, alignment and border.
void StyleLabel(QLabel* label, const LabelLook& look);

} // namespace kv
