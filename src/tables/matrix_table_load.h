#pragma once
// Reading the ECU's main map into the two grids: "Matrix Tables" in the Functions menu, and T
// while connected. It asks for a map dump with "z", waits for it through the main window's one
// map-dump wait, labels both axes and fills all 256 cells.

#include "link/console_state.h"
#include "ui/adapters/sound.h"

namespace kv {

class form1;
class MatrixGrids;

class MatrixTableLoad {
  public:
    MatrixTableLoad(form1& window, ConsoleState& state, MatrixGrids& grids, Sound& sound);

    void LoadMatrixTable();
    bool Loading() const { return loading_; }

  private:
    // Sends the request and waits for the dump; false when the wait was refused.
    bool RequestDump();
    void FillHeaders();
    void FillCells(const std::string& dump);

    form1& window_;
    ConsoleState& state_;
    MatrixGrids& grids_;
    Sound& sound_;
    bool loading_ = false;
};

} // namespace kv
