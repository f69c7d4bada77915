// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "DATA " frame of live values: two blocks of three rows (capture row, live row, titles) in
// ten columns. The live display update fills it; this panel builds the labels.

#include "ui/widgets/caption_label.h"
#include "ui/widgets/design_frame.h"

#include <QLabel>
#include <string_view>

namespace kv {

class DataPanel : public DesignFrame {
    Q_OBJECT

  public:
    explicit DataPanel(QWidget* parent);

    // A live or capture label of the panel by its name ("RPM_label", "Current_Status",
    // "RPM_Capture", ...). They count their writes, so the live display can be shown to leave
    // unchanged values alone. Throws std::out_of_range for a name the panel does not have.
    CaptionLabel* Label(std::string_view name) const;

    CaptionLabel* RxData_Label = nullptr;
    CaptionLabel* Current_Status = nullptr;
    CaptionLabel* CAPTure_Label = nullptr;
};

} // namespace kv
