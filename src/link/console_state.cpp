// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/console_state.h"

namespace kv {

void ResetLinkState(ConsoleState& state) {
    ReceiverState& r = state.receiver;
    r.InDataFrame = false;
    r.InInnerBlock = false;
    r.FrameComplete = false;
    r.DisplayPending = false;
    r.ReceivedChar = 0;
    r.ReceivedCode = 0;
    r.DataFrame.clear();
    r.InnerBlock.clear();
    r.LastDataFrame.clear();
    r.RefsOutputText.clear();

    state.page.PageLayoutDone = true;
    state.page.LoadAxisValid = false;

    LiveValues& live = state.live;
    live.RpmText = " 0000";
    live.LoadText = " 00";
    live.TimingText = "00";
    live.WaterTempText = " 00";
    live.AirTempText = " 00";
    live.AfrText = "00.00";
    live.BatteryText = "00.00";
    live.ScreenValue = "00.00";
    live.TpsText = "00";
    // One-character texts are assigned as characters (here and below): GCC 12 at -O3 warns
    // falsely (-Wrestrict)
    // inside std::string's assignment of a one-character literal.
    live.LiveRefText.assign(1, '0');
    live.EcuType.assign(1, '0');
    live.PageLetter.assign(1, '0');
    live.ScreenRef = 0;
    live.ScreenPage = 0;

    state.grid.PrevLiveCell = {};
    state.grid.PrevCursorCell = {};

    state.LogAux1Text.assign(1, '.');
    state.LogAux2Text.assign(1, '.');
}

} // namespace kv
