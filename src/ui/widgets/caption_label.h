// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label that counts the writes of its caption, so the programmer screen can be shown to
// leave an unchanged caption alone.

#include "ui/adapters/widget_look.h"

#include <QLabel>
#include <string>

namespace kv {

class CaptionLabel : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

    // Every write of the caption, changed or not.
    void setText(const QString& text) {
        ++writes_;
        QLabel::setText(text);
    }
    // Writes only when the caption differs from the one shown.
    void setCaption(const std::string& caption) {
        const QString text = Latin1(caption);
        if (text != this->text()) {
            setText(text);
        }
    }
    int writes() const { return writes_; }

  private:
    int writes_ = 0;
};

} // namespace kv
