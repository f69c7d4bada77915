// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ECU's pages: the function pages with their 16 REFs points, the main map shown a row at
// a time, the data screens and the start screen, and the groups the programmer's function
// keys open (the up and down arrows step through a group in view mode).

#include "sim/axis_points.h"
#include "sim/field_format.h"

#include <array>
#include <span>
#include <string_view>

namespace kv::sim {

enum class PageKind {
    Refs,     // 16 REFs points of one curve
    MapRow,   // the main map, one RPM row (page) of 16 load points at a time
    MapTable, // after a map dump: the whole main map, the screen follows the live cell
    Data,     // data screens: one live value at a time
    Start,    // the main start-up screen
};

struct FunctionPage {
    char letter;
    std::string_view name; // up to 6 characters; the console sees the first 5
    PageKind kind;
    Axis axis;
    FieldStyle style;
    int min;
    int max;
    int step;     // up and down arrows in programming mode
    int fastStep; // "=" and "-"
    PointList defaults;
};

// The page with that letter, or nullptr for a letter the ECU does not know.
const FunctionPage* FindPage(char letter);

// The pages a function key opens, first page first; empty for a key that is no function key.
std::span<const char> FunctionGroup(char key);

// The key whose group holds the page (the page's own group), or '\0'.
char GroupKeyOfPage(char letter);

// True for pages whose values the programmer can change.
bool IsEditable(const FunctionPage& page);
bool IsMapPage(const FunctionPage& page);

} // namespace kv::sim
