// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's shared state: one object created by main and handed to the windows by
// reference, so every test starts from a fresh state. Each group is owned by one subsystem
// and read by others.

#include "link/live_values.h"

#include <array>
#include <string>

namespace kv {

// What the frame receiver collects and files.
struct ReceiverState {
    bool InDataFrame = false;
    bool InInnerBlock = false;
    bool FrameComplete = false;
    // A complete frame has come that the display tick has not shown yet. It stays set while
    // the next frame arrives: the values the tick shows were decoded at the EOT.
    bool DisplayPending = false;
    char ReceivedChar = 0; // the character read by the current event (0: none yet)
    int ReceivedCode = 0;
    std::string DataFrame;      // the data frame being received (without SOH, with its EOT)
    std::string InnerBlock;     // the inner block being received (without STX, with its ETX)
    std::string LastDataFrame;  // DataFrame as it stood when its EOT arrived
    std::string RefsOutputText; // last inner block of any page but "Z", "z", "L"
    std::string MapDumpText;    // last inner block of page "Z" or "z"
    bool MapDumpReady = false;
    std::string EcuLogText; // last inner block of page "L"
};

// Page layout state that the link reset touches.
struct PageLayoutState {
    bool PageLayoutDone = true; // false = a fresh layout is requested for the next frame
    bool LoadAxisValid = false; // LoadAxisLabels hold a built set
    std::array<std::string, 16> LoadAxisLabels;
};

// A cell of the 16 x 16 main map as (row, column).
struct CellPosition {
    int row = 0;
    int column = 0;
    bool operator==(const CellPosition&) const = default;
};

// Cells the matrix grids painted last.
struct GridCellState {
    CellPosition PrevLiveCell;
    CellPosition PrevCursorCell;
};

struct ConsoleState {
    ReceiverState receiver;
    LiveValues live;
    PageLayoutState page;
    GridCellState grid;
    // The texts recorded into the log record fields "Aux 1" and "Aux 2".
    std::string LogAux1Text = ".";
    std::string LogAux2Text = ".";

    bool LinkConnected = false;
    bool MainWindowActive = false;
    bool ChartHeld = false;
    bool QuickLogRecording = false;
    int QuickLogCount = 0;
};

// Resets the receiver state and the decoded texts (and the later values tied to a link) to
// their values before the first frame. MapDumpText, MapDumpReady, EcuLogText and the other
// LiveValues fields are left alone.
void ResetLinkState(ConsoleState& state);

} // namespace kv
