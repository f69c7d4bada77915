// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/function_table.h"

#include <algorithm>

namespace kv::sim {

namespace {

using enum PageKind;
using enum FieldStyle;

// clang-format off
constexpr std::array kPages = {
    // Ignition: advance over RPM, correction over load, idle advance over RPM.
    FunctionPage{'i', "IGNrp",  Refs, Axis::Rpm,  Degrees, 0, 50, 1, 5,
                 {12, 14, 16, 19, 22, 25, 28, 30, 32, 33, 34, 35, 35, 36, 36, 36}},
    FunctionPage{'m', "IGNld",  Refs, Axis::Load, Degrees, -45, 45, 1, 5,
                 {8, 7, 6, 5, 4, 3, 2, 0, -1, -2, -4, -5, -7, -8, -10, -12}},
    FunctionPage{'g', "IGNidl", Refs, Axis::Rpm,  Degrees, 0, 50, 1, 5,
                 {16, 15, 14, 13, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12}},
    // Fuel corrections over RPM at wide-open throttle and at cruise.
    FunctionPage{'R', "RPMwot", Refs, Axis::Rpm,  Percent, -99, 100, 1, 5,
                 {0, 0, 2, 4, 5, 6, 8, 8, 10, 10, 12, 12, 12, 14, 14, 15}},
    FunctionPage{'r', "RPMcrs", Refs, Axis::Rpm,  Percent, -99, 100, 1, 5,
                 {0, 0, -2, -3, -4, -5, -5, -6, -6, -6, -5, -4, -4, -3, -2, -2}},
    // Temperature maps.
    FunctionPage{'w', "WATig",  Refs, Axis::Temp, Degrees, -45, 45, 1, 5,
                 {-4, -2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 6, 7, 8, 8, 8}},
    FunctionPage{'W', "WATfl",  Refs, Axis::Temp, Percent, -99, 100, 1, 5,
                 {0, 0, 0, 2, 4, 6, 10, 14, 18, 24, 30, 36, 42, 50, 58, 66}},
    FunctionPage{'C', "COLDst", Refs, Axis::Temp, Percent, -99, 100, 1, 5,
                 {0, 0, 5, 10, 15, 20, 25, 30, 35, 40, 50, 60, 70, 80, 90, 99}},
    FunctionPage{'A', "AIRfl",  Refs, Axis::Temp, Percent, -99, 100, 1, 5,
                 {-8, -6, -4, -3, -2, -1, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
    // Accelerator pumps: advance and extra injector time over water temperature.
    FunctionPage{'a', "ACCig",  Refs, Axis::Temp, Degrees, -45, 45, 1, 5,
                 {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6}},
    FunctionPage{'U', "ACCms",  Refs, Axis::Temp, Millis5, 0, 1250, 5, 50,
                 {50, 60, 70, 80, 90, 100, 110, 120, 140, 160, 180, 200, 220, 250, 280, 300}},
    // Auxiliary outputs: settings, auxiliary injector over boost, PWM angle over RPM.
    FunctionPage{'X', "AUXset", Refs, Axis::None, Integer6, 0, 99999, 1, 50,
                 {3000, 5, 95, 1000, 0, 250, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    FunctionPage{'B', "AUXinj", Refs, Axis::Boost, Millis5, 0, 1250, 5, 50,
                 {0, 10, 20, 30, 45, 60, 75, 90, 110, 130, 150, 170, 190, 210, 230, 250}},
    FunctionPage{'J', "AUXpwm", Refs, Axis::Rpm,  Integer5, 0, 360, 1, 10,
                 {10, 20, 35, 50, 70, 90, 110, 130, 150, 170, 190, 210, 230, 250, 270, 290}},
    // Options, idle settings, setup and ECU setup: plain numbers.
    FunctionPage{'O', "OPTION", Refs, Axis::None, Integer6, 0, 99999, 1, 50,
                 {1, 0, 1, 0, 16, 2, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0}},
    FunctionPage{'I', "IDLset", Refs, Axis::None, Integer6, 0, 99999, 10, 100,
                 {950, 900, 850, 1100, 1400, 30, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    FunctionPage{'S', "SETUP",  Refs, Axis::None, Integer6, 0, 99999, 1, 50,
                 {4, 550, 3, 1, 7200, 150, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    FunctionPage{'P', "ECUset", Refs, Axis::None, Integer6, 0, 99999, 1, 50,
                 {19200, 1, 0, 43, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // The main map: injector milliseconds over RPM (pages) and load (REFs points).
    FunctionPage{'t', "FUELtb", MapRow,   Axis::Load, MapCell, 0, 9999, 1, 25, {}},
    FunctionPage{'Z', "TABLE",  MapTable, Axis::Load, MapCell, 0, 9999, 1, 25, {}},
    FunctionPage{'z', "TABLE",  MapTable, Axis::Load, MapCell, 0, 9999, 1, 25, {}},
    FunctionPage{'D', "DATA",   Data,     Axis::None, Integer5, 0, 0, 0, 0, {}},
    FunctionPage{'M', "START",  Start, Axis::None, Integer5, 0, 0, 0, 0, {}},
};

// Pairs a function key with the letters of the pages it opens, in the order the arrows step
// through them.
struct Group {
    char key;
    std::string_view pages;
};

// Each page letter appears in at most one group. 'Z' and 'z' are in none, so GroupKeyOfPage gives
// '\0' for them.
constexpr std::array kGroups = {
    Group{'i', "img"}, Group{'f', "Rr"},  Group{'w', "wWCA"}, Group{'a', "aU"},
    Group{'x', "XBJ"}, Group{'o', "OI"},  Group{'s', "S"},    Group{'e', "P"},
    Group{'t', "t"},   Group{'d', "D"},   Group{'M', "M"},
};
// clang-format on

} // namespace

// A linear search over kPages. Every letter there is distinct, so the first match is the only one.
const FunctionPage* FindPage(char letter) {
    const auto* it = std::find_if(kPages.begin(), kPages.end(),
                                  [letter](const FunctionPage& p) { return p.letter == letter; });
    // The pointer refers into a static constexpr array, so it stays valid for the whole run.
    return it == kPages.end() ? nullptr : &*it;
}

std::span<const char> FunctionGroup(char key) {
    for (const Group& group : kGroups) {
        if (group.key == key) {
            // The span views the characters of a string literal, which has static storage, so it
            // outlives the call.
            return {group.pages.data(), group.pages.size()};
        }
    }
    // An empty span tells HandleKey that the key opens nothing; OpenFunction must not get such a
    // key, because it takes front().
    return {};
}

char GroupKeyOfPage(char letter) {
    for (const Group& group : kGroups) {
        // Returns the first group whose letters contain the page. Because letters are unique
        // across groups, that is the page's only group.
        if (group.pages.find(letter) != std::string_view::npos) {
            return group.key;
        }
    }
    // Returned for 'Z', 'z' and unknown letters. FunctionGroup('\0') then yields an empty span, so
    // StepFunction does nothing.
    return '\0';
}

// Only REFs curves and the two map kinds qualify; Data and Start pages never enter programming
// mode, and copy, paste and adjust ignore them.
bool IsEditable(const FunctionPage& page) {
    return page.kind == PageKind::Refs || IsMapPage(page);
}

bool IsMapPage(const FunctionPage& page) {
    return page.kind == PageKind::MapRow || page.kind == PageKind::MapTable;
}

} // namespace kv::sim
