// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where each entry of the main window's menu bar stands: the menu bar from left to right, and
// each menu from top to bottom. The main window and the features register their entries at
// these places; an entry added later finds its place between them.

namespace kv::menu_place {

// The menu bar.
namespace bar {
inline constexpr int File = 10;
inline constexpr int Connect = 20;
inline constexpr int Functions = 30;
inline constexpr int Chart3d = 40;   // " &3D Chart", a command on the bar
inline constexpr int Gauges = 50;    // "&DATA Gauges"
inline constexpr int Logger = 60;    // "Data &LOGGER"
inline constexpr int EcuLogger = 70; // the "&ECU Logger" menu
inline constexpr int Help = 80;
} // namespace bar

// File.
namespace file {
inline constexpr int SaveMap = 10;
inline constexpr int TuningTime = 20;
inline constexpr int Exit = 90;
} // namespace file

// Co&nnect System: COM port# 1 to 6 at Com1 + n - 1, a line, "&Disconnect".
namespace connect {
inline constexpr int Com1 = 10;
inline constexpr int Line = 70;
inline constexpr int Disconnect = 80;
} // namespace connect

// F&unctions: the programmer's functions, then the console's own windows.
namespace functions {
inline constexpr int LoadMaps = 10;
inline constexpr int MatrixTables = 20;
inline constexpr int Graph3D = 30;
inline constexpr int FirstLine = 40;
inline constexpr int IgnitionMaps = 50;
inline constexpr int FuelMaps = 60;
inline constexpr int AccelPump = 70;
inline constexpr int TempMaps = 80;
inline constexpr int AuxOutputs = 90;
inline constexpr int SecondLine = 100;
inline constexpr int Options = 110;
inline constexpr int Setup = 120;
inline constexpr int EcuSetup = 130;
inline constexpr int ThirdLine = 140;
inline constexpr int DataScreens = 150;
inline constexpr int StartScreen = 160;
inline constexpr int AfrAnalysis = 170;
inline constexpr int RecordedDrives = 180;
inline constexpr int LogExplorer = 190;
inline constexpr int MapCompare = 200;
} // namespace functions

// &ECU Logger.
namespace ecu_logger {
inline constexpr int LoadEcuLog = 10;
inline constexpr int Line = 20;
inline constexpr int ViewEcuLog = 30;
} // namespace ecu_logger

// &Help.
namespace help {
inline constexpr int QuickKeys = 10;
inline constexpr int Help = 20;
inline constexpr int About = 30;
} // namespace help

} // namespace kv::menu_place
