// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Korvadyne Map Compare": two main maps, A and B, each taken from the ECU's last dump, a map
// file (*.KVM) or the AFR analysis's suggested map, shown in three grids laid out like the
// main window's: map A, map B and what changed from A to B (B - A, or in percent of A) on a
// diverging scale with its legend. The cells that differ are counted and the largest change
// named; a cell chosen in one grid is marked in all three. A source that cannot be read is
// refused with what is wrong, and the maps shown stay. The difference is exported as CSV and
// PNG, the three grids printed. Nothing here sends anything to the ECU; the window opens
// beside the main window and leaves it shown.

#include "compare/compare_grid.h"
#include "compare/compare_headers.h"
#include "compare/map_difference.h"
#include "link/console_state.h"
#include "ui/adapters/clock.h"
#include "ui/adapters/dialogs.h"
#include "ui/adapters/printer.h"
#include "ui/adapters/sound.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QRadioButton;

namespace kv {

// What the window works with; everything referred to must outlive it.
struct MapCompareContext {
    const ConsoleState& state; // MapDumpText: the ECU's last dump; StatusE: its ranges
    Dialogs& dialogs;
    Printer& printer;
    Sound& sound;
    Clock& clock;
    // Where the file dialogs start until one of them was used.
    std::string fileFolder;
    // The AFR analysis's suggested map text (a header line and the map in the dump layout), or
    // nothing when it has none.
    std::function<std::optional<std::string>()> suggestedMap;
    // The row and column headers of the main window's grids; none: the ECU's ranges.
    std::function<MapHeaders()> gridHeaders;
    // The main window, to open beside; may be null.
    QWidget* mainWindow = nullptr;
};

inline constexpr const char* kMapCompareCaption = "Korvadyne Map Compare";

enum class MapSide { A = 0, B = 1 };

class MapCompareWindow : public QWidget {
    Q_OBJECT

  public:
    explicit MapCompareWindow(MapCompareContext context, QWidget* parent = nullptr);

    // Shows the window (beside the main window the first time), brings it to the front.
    void Show();

    // The sources of a map; each replaces the map of its side only when it could be read.
    void UseEcuDump(MapSide side);
    void UseMapFile(MapSide side);
    void UseSuggestedMap(MapSide side);
    void SetView(ChangeView view);
    void ChooseCell(CellPosition cell);

    const std::optional<CompareMap>& Map(MapSide side) const {
        return maps_.at(static_cast<std::size_t>(side));
    }
    const MapDifference& Difference() const { return difference_; }
    ChangeView View() const { return view_; }
    // The caption of the picture and the printout: the date, then map A's and map B's source,
    // each on a line of its own (CR LF between them).
    std::string Caption() const;

    QSize sizeHint() const override;

    // --- controls ---
    std::array<QPushButton*, 2> DumpButtons{};      // A, B: "ECU dump"
    std::array<QPushButton*, 2> FileButtons{};      // "Map file..."
    std::array<QPushButton*, 2> SuggestedButtons{}; // "AFR suggestion"
    std::array<QLabel*, 2> SourceLabels{};
    CompareGrid* GridA = nullptr;
    CompareGrid* GridB = nullptr;
    CompareGrid* GridDifference = nullptr;
    QRadioButton* DifferenceButton = nullptr;
    QRadioButton* PercentButton = nullptr;
    QLabel* CountLabel = nullptr;
    QLabel* LargestLabel = nullptr;
    QLabel* CellLabel = nullptr;
    // What went wrong with the last source, file or printout: which and why.
    QLabel* MessageLabel = nullptr;
    QPushButton* ExportCsvButton = nullptr;
    QPushButton* SavePngButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* CloseButton = nullptr;

  private:
    // Building (map_compare_window_layout.cpp).
    void BuildControls();
    QWidget* BuildSourceBox(MapSide side);
    QWidget* BuildResultsBox();
    void PlaceBesideMainWindow();

    // Showing and commands (map_compare_window.cpp).
    void Take(MapSide side, const MapReading& reading, const std::string& title,
              const std::string& refusal);
    void Refresh();
    void RefreshChosenCell();
    void ShowMessage(const std::string& message);
    void Fail(const std::string& message);
    void ExportCsv();
    void SavePng();
    void Print();
    std::string AskSaveFile(const char* title, const char* filter, const char* suffix);

    MapCompareContext context_;
    std::array<std::optional<CompareMap>, 2> maps_;
    std::array<std::string, 2> titles_;
    MapDifference difference_;
    MapHeaders headers_;
    ChangeView view_ = ChangeView::Difference;
    std::optional<CellPosition> chosen_;
    bool placed_ = false;
};

} // namespace kv
