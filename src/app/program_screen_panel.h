// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Program Screen" frame: the mirrored two-line programmer screen with its legends, the
// key pad under it, and the AFR display frame that covers the pad when it is shown.

#include "console/pad_keys.h"
#include "ui/components/led_circle.h"
#include "ui/components/numeric_led_display.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/clickable_label.h"
#include "ui/widgets/design_frame.h"

#include <array>

namespace kv {

class ProgramScreenPanel : public DesignFrame {
    Q_OBJECT

  public:
    explicit ProgramScreenPanel(QWidget* parent);

    // LCD(1) and LCD(2), the two screen lines; another index throws std::out_of_range.
    CaptionLabel* LCD(int index) const { return lcd_.at(static_cast<std::size_t>(index - 1)); }
    CaptionLabel* OutPUT1 = nullptr;
    QFrame* Shape2 = nullptr;   // Shape2(1), the outline around the two lines
    QLabel* Label7_2 = nullptr; // Label7(2), legend under line 2
    QLabel* Label7_3 = nullptr; // Label7(3), legend over line 1

    QGroupBox* AFRgauge = nullptr;
    NumericLedDisplay* AFR_display = nullptr;

    LedCircle* padShape(PadKey key) const { return shapes_.at(Index(key)); }
    ClickableLabel* padLabel(PadKey key) const { return labels_.at(Index(key)); }
    // Every pad shape in its resting colour.
    void restPadColours();
    void setPadColour(PadKey key, bool pressed);

  signals:
    void padPressed(kv::PadKey key);
    void padReleased(kv::PadKey key);

  private:
    static std::size_t Index(PadKey key) { return static_cast<std::size_t>(key); }
    void buildScreen();
    void buildPad();
    void buildAfrDisplay();

    std::array<CaptionLabel*, 2> lcd_{};
    std::array<LedCircle*, kPadKeys.size()> shapes_{};
    std::array<ClickableLabel*, kPadKeys.size()> labels_{};
};

} // namespace kv
