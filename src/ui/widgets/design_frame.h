// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frame drawn the classic way: an etched rectangle with its caption standing on the top
// line, so the controls placed inside keep their design positions right up to the caption.

#include <QGroupBox>

namespace kv {

class DesignFrame : public QGroupBox {
    Q_OBJECT

  public:
    using QGroupBox::QGroupBox;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kv
