// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form5, "Korvadyne 3D Chart": the map dump as a 3D chart of 16 x 16 values over the RPM sites
// (columns) and load sites (rows), with line, bar, area and step types, rotate and elevate
// buttons in 15-degree steps, a reset, and read-outs of the RPM, load and value of the point
// the user chooses. The chart reads MapDumpText only when the window opens.

#include "link/console_state.h"
#include "maps/map_chart.h"
#include "shell/main_window_access.h"

#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;

namespace kv {

class ResizeKeeper;

class Form5 : public QWidget {
    Q_OBJECT

  public:
    // Design size of the client area, in twips.
    static constexpr int kClientWidthTwips = 12000;
    static constexpr int kClientHeightTwips = 8280;

    Form5(ConsoleState& state, MainWindowAccess& mainWindow, const MapChartFactory& makeChart,
          QWidget* parent = nullptr);
    ~Form5() override;

    // Opening: shows the window, hides the main window, places it; zeros, the start angles and
    // the line chart; the map from MapDumpText when MapDumpReady is set.
    void Form_Load();

    void Command2_Click() { SetChartType(MapChartType::Line); }
    void Command3_Click() { SetChartType(MapChartType::Bar); }
    void Command4_Click() { SetChartType(MapChartType::Area); }
    void Command5_Click() { SetChartType(MapChartType::Step); }
    void Command8_Click(); // rotate
    void Command7_Click(); // elevate
    void Command6_Click(); // reset
    void Command9_Click(); // the hint: reset, then the focus to "Reset &Chart"
    void Command1_Click(); // exit
    // The user chose column `column` (a series), then point (column, row) of the chart.
    void MSChart1_SeriesSelected(int column);
    void MSChart1_PointSelected(int column, int row);

    MapChart& Chart() { return *chart_; }

    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label1 = nullptr; // RPM
    QLabel* Label2 = nullptr; // LOAD
    QLabel* Label3 = nullptr; // VALUE

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void SetChartType(MapChartType type);
    void ResetView();
    void ClearReadouts();
    QPushButton* TypeButton(MapChartType type) const;

    ConsoleState& state_;
    MainWindowAccess& mainWindow_;
    std::unique_ptr<MapChart> chart_;
    ResizeKeeper* resizer_ = nullptr;
};

} // namespace kv
