#pragma once
// The "DATA " frame of live values: two blocks of three rows (capture row, live row, titles) in
// ten columns. The live display update fills it; this panel builds the labels.

#include "app/design_frame.h"

#include <QLabel>
#include <string_view>

namespace kv {

class DataPanel : public DesignFrame {
    Q_OBJECT

  public:
    explicit DataPanel(QWidget* parent);

    // A label of the panel by its name ("RPM_label", "Current_Status", "RPM_Capture", ...).
    // Throws std::out_of_range for a name the panel does not have.
    QLabel* Label(std::string_view name) const;

    QLabel* RxData_Label = nullptr;
    QLabel* Current_Status = nullptr;
    QLabel* CAPTure_Label = nullptr;
};

} // namespace kv
