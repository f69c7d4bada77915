// SPDX-License-Identifier: GPL-3.0-or-later
// What the hand-held programmer's two-line screen shows on each kind of page.
//   Line 1: the function name (6), a blank, the REFs point (2 digits), a blank, the edit mark
//           ("=" on a cleared cell, else a blank) and the value of the point (5).
//   Line 2: "Pg" and the page (2 digits), a blank, the mode tag (" PG" programming, " VW"
//           viewing) and a blank.
//   Output: the value the function gives where the engine runs now (7); on settings pages the
//           setting under the cursor.

#include "core/numeric.h"
#include "sim/ecu_model.h"

#include <array>
#include <cmath>
#include <string_view>

namespace kv::sim {

namespace {

std::string Number5(int decimals, double value) {
    return FitRight(FixedDecimal(value, decimals), 5);
}

struct DataScreenEntry {
    std::string_view name;
    std::string (*value)(const EngineValues& e, const EngineOutputs& out);
};

// clang-format off
constexpr std::array<DataScreenEntry, 9> kDataScreens = {{
    {"RPM",   [](const EngineValues& e, const EngineOutputs&) { return Number5(0, e.rpm); }},
    {"LOAD",  [](const EngineValues& e, const EngineOutputs&) { return Number5(0, e.load); }},
    {"TPS",   [](const EngineValues& e, const EngineOutputs&) { return Number5(0, e.tps); }},
    {"WATER", [](const EngineValues& e, const EngineOutputs&) { return Number5(0, e.water); }},
    {"AIR",   [](const EngineValues& e, const EngineOutputs&) { return Number5(0, e.air); }},
    {"AFR",   [](const EngineValues& e, const EngineOutputs&) { return Number5(1, e.afr); }},
    {"BATT",  [](const EngineValues& e, const EngineOutputs&) { return Number5(2, e.battery); }},
    {"INJ",   [](const EngineValues&, const EngineOutputs& o) { return Number5(2, o.injectorMs); }},
    {"TIMNG", [](const EngineValues&, const EngineOutputs& o) { return Number5(0, 1.0 * o.timing); }},
}};
// clang-format on

std::string PointLine(const FunctionPage& page, int ref, const MapCellValue& cell) {
    return FitLeft(std::string(page.name), 6) + " " + TwoDigits(ref) + " " +
           (cell.cleared ? "=" : " ") + ScreenCellText(page.style, cell.value, cell.cleared);
}

} // namespace

int DataScreenCount() {
    return static_cast<int>(kDataScreens.size());
}

std::string EcuModel::ModeLine(int pageNumber) const {
    return "Pg" + TwoDigits(pageNumber) + " " + (mode_ == EcuMode::Program ? " PG" : " VW") + " ";
}

ScreenText EcuModel::Screen() const {
    const FunctionPage& page = Page();
    switch (page.kind) {
    case PageKind::Refs:
    case PageKind::MapRow:
        return RefsScreen(page);
    case PageKind::MapTable:
        return TableScreen(page);
    case PageKind::Data:
        return DataScreen();
    case PageKind::Start:
        break;
    }
    return StartScreen();
}

ScreenText EcuModel::RefsScreen(const FunctionPage& page) const {
    const MapCellValue shown = tables_.Get(CursorPoint());
    const EngineOutputs out = Outputs();
    MapCellValue output;
    if (page.kind == PageKind::MapRow) {
        output = tables_.Cell(out.row, out.column);
    } else if (page.axis == Axis::None) {
        output = shown; // a setting: the ECU outputs what is set
    } else {
        const int point = EnginePointOn(page.axis, engine_.Values(), Range());
        output = tables_.Get({page.letter, 1, point});
    }
    return {PointLine(page, cursorRef_, shown), ModeLine(CursorPage()),
            OutputText(page.style, output.value, output.cleared)};
}

ScreenText EcuModel::TableScreen(const FunctionPage& page) const {
    // The table view follows the live cell, so the laptop's grid can follow it too.
    const LivePoint live = ReportedLivePoint();
    const MapCellValue& cell = tables_.Cell(live.page, live.ref);
    return {PointLine(page, live.ref, cell), ModeLine(live.page),
            OutputText(page.style, cell.value, cell.cleared)};
}

ScreenText EcuModel::DataScreen() const {
    const DataScreenEntry& entry = kDataScreens[static_cast<std::size_t>(dataItem_)];
    const std::string value = entry.value(engine_.Values(), Outputs());
    std::string tag = mode_ == EcuMode::Program ? " PG" : " VW";
    return {"DATA   " + TwoDigits(dataItem_ + 1) + "  " + value,
            FitLeft(std::string(entry.name), 5) + tag + " ", FitRight(value, 7)};
}

ScreenText EcuModel::StartScreen() const {
    const std::string tag = mode_ == EcuMode::Program ? " PG" : " VW";
    return {"KORVADYNE E.C.U.", std::string("Type") + settings_.ecuType + tag + " ",
            OutputText(FieldStyle::Integer5, static_cast<int>(std::lround(engine_.Values().rpm)))};
}

} // namespace kv::sim
