// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/controls.h"

#include "ui/adapters/twips.h"
#include "ui/adapters/widget_look.h"
#include "ui/widgets/look.h"

#include <QLabel>

namespace kv {

// Builds controls at design positions: Place names a control and sets its geometry from a twips
// rectangle, StyleLabel applies a LabelLook, and MakeLabel does both for a new label that its
// parent owns.
void Place(QWidget* control, const QString& name, Twips where) {
    control->setObjectName(name);
    control->setGeometry(TwipsRect(where.left, where.top, where.width, where.height));
}

void StyleLabel(QLabel* label, const LabelLook& look) {
    label->setFont(look.font);
    label->setAlignment(look.alignment);
    // An invalid back colour leaves the background alone, which keeps the label transparent.
    if (look.back.isValid()) {
        SetBackColour(label, look.back);
    }
    SetForeColour(label, look.fore);
    if (look.border) {
        label->setFrameShape(QFrame::Box);
        label->setLineWidth(1);
    }
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, Twips where,
                  const LabelLook& look) {
    auto* label = new QLabel(caption, parent);
    Place(label, name, where);
    StyleLabel(label, look);
    return label;
}

} // namespace kv
