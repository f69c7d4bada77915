// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "REFs Points" frame: 16 points in two rows of eight, each with a cursor marker, a value
// label and an axis label, plus the spare value label and marker 0 at the right end. The REFs
// point steps fill it; this panel builds the labels.

#include "ui/widgets/design_frame.h"

#include <QLabel>
#include <array>

namespace kv {

class RefsPanel : public DesignFrame {
    Q_OBJECT

  public:
    static constexpr int kPoints = 16;

    explicit RefsPanel(QWidget* parent);

    // REFS(0..16), current(0..16), points(1..16); another index throws std::out_of_range.
    QLabel* REFS(int index) const { return refs_.at(static_cast<std::size_t>(index)); }
    QLabel* current(int index) const { return current_.at(static_cast<std::size_t>(index)); }
    QLabel* points(int index) const {
        if (index < 1) {
            throw std::out_of_range("points(0) does not exist");
        }
        return points_.at(static_cast<std::size_t>(index));
    }

  private:
    std::array<QLabel*, kPoints + 1> refs_{};
    std::array<QLabel*, kPoints + 1> current_{};
    std::array<QLabel*, kPoints + 1> points_{}; // element 0 unused
};

} // namespace kv
