// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where each step stands in the main window's ordered lists: the order in which the console
// runs them, in one place. A feature adds its step at its place (see StepList).

namespace kv::step_place {

// After each complete frame (the receiver's EOT of a frame of more than 78 characters).
namespace after_frame {
inline constexpr int ProgrammerScreen = 10; // the mirrored programmer screen
inline constexpr int Decode = 20;           // DecodeDataFrame into LiveValues
inline constexpr int RefsMarker = 30;       // REFs marker and live REF (REFs panel shown)
inline constexpr int FunctionPage = 40;     // page recognition and layout
inline constexpr int RefsValues = 50;       // REFs values from the screen
inline constexpr int MatrixGrids = 60;      // the grids' live cell and history
inline constexpr int AddOns = 100;          // features beyond the programmer's (AFR analysis)
inline constexpr int ArmDisplayTick = 1000; // last: the display tick shows what came
} // namespace after_frame

// At each display tick that has a new frame of a compatible ECU to show.
namespace display_tick {
inline constexpr int LiveDisplay = 10;  // DATA panel, gauges, AFR display, quick-log record
inline constexpr int EcuLogMenu = 20;   // the ECU Logger items follow StatusE
inline constexpr int QuickLogMark = 30; // a quick log stopped by others is marked in the drive
} // namespace display_tick

// When the main window shows its disconnected look (at load and when the link closes).
namespace disconnected {
inline constexpr int RefsValues = 10; // the REFs panel's values are cleared
} // namespace disconnected

// When an ECU log block has arrived.
namespace ecu_log_arrived {
inline constexpr int Acknowledge = 10; // "*" to the ECU
inline constexpr int EcuLogMenu = 20;  // "View ECU Log" becomes available
} // namespace ecu_log_arrived

} // namespace kv::step_place
