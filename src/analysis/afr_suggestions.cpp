// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/afr_suggestions.h"

#include "core/text.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "07.25" -> 725; nothing for any other text.
std::optional<int> HundredthsOfCellText(const std::string& text) {
    // Needs exactly two digits, a point and two digits: "7.25" and "07.2" give nothing.
    if (text.size() != 5 || text[2] != '.' || !IsDigit(text[0]) || !IsDigit(text[1]) ||
        !IsDigit(text[3]) || !IsDigit(text[4])) {
        return std::nullopt;
    }
    return (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[3] - '0') * 10 + (text[4] - '0');
}

constexpr const char* kNoValueCellText = "--.--";

} // namespace

double SuggestedChange(double measured, double target) {
    // A fraction, not a percent: measured 15.0 against a target of 14.5 gives about 0.0345, shown
    // as +3.4%.
    return measured / target - 1;
}

bool InDeadBand(double measured, double target, double deadBandPercent) {
    // Compared in tenths of a percent, as the change is shown, so a cell shown "+2.0%" with a
    // dead band of 2 stays however its mean rounds.
    const double tenths = std::round(1000 * SuggestedChange(measured, target));
    // For example, measured 14.797 against 14.5 gives 20.48 tenths, rounded to 20, which a dead
    // band of 2 (20 tenths) still holds.
    return std::abs(tenths) <= std::round(10 * deadBandPercent);
}

int SuggestedMapHundredths(int mapHundredths, double measured, double target) {
    // Scales by measured over target and rounds: 1250 with measured 15 and target 14.5 gives
    // round(1293.1) = 1293, then kept within 0..kMaxMapHundredths.
    const double suggested = std::round(mapHundredths * measured / target);
    return static_cast<int>(std::clamp(suggested, 0.0, static_cast<double>(kMaxMapHundredths)));
}

std::optional<GridMap> GridMapOfTexts(const CellArray<std::string>& texts) {
    GridMap map{};
    bool anyValue = false;
    bool whole = true;
    ForEachCell([&](CellPosition cell) {
        const std::string& text = At(texts, cell);
        if (const std::optional<int> value = HundredthsOfCellText(text)) {
            At(map, cell) = value;
            anyValue = true;
        } else if (text != kNoValueCellText) {
            whole = false;
        }
    });
    // Any text that is neither a value nor the no-value placeholder rejects the whole grid, as
    // does a grid of placeholders only; placeholder cells stay empty in the map.
    if (!whole || !anyValue) {
        return std::nullopt;
    }
    return map;
}

GridMap SuggestedMap(const GridMap& map, const CellArray<CellStats>& cells, const AfrTable& targets,
                     int threshold, double deadBandPercent) {
    GridMap suggested = map;
    ForEachCell([&](CellPosition cell) {
        std::optional<int>& value = At(suggested, cell);
        const CellStats& stats = At(cells, cell);
        // A cell changes only when it has a value, enough samples by IsConfident and a mean
        // outside the dead band; all others keep the map's value.
        if (value && IsConfident(stats, threshold) &&
            !InDeadBand(stats.Mean(), At(targets, cell), deadBandPercent)) {
            value = SuggestedMapHundredths(*value, stats.Mean(), At(targets, cell));
        }
    });
    return suggested;
}

std::string MapDumpLayout(const GridMap& map) {
    std::string dump;
    dump.reserve(kAnalysisSize * kAnalysisSize * 5);
    ForEachCell([&](CellPosition cell) {
        const std::optional<int>& value = At(map, cell);
        if (!value) {
            // Every cell takes five characters with no separators: an empty one this marker, a
            // value a space and its digits, such as 725 as " 0725".
            dump += "=----";
            return;
        }
        const int v = std::clamp(*value, 0, kMaxMapHundredths);
        dump += ' ';
        dump += static_cast<char>('0' + v / 1000);
        dump += static_cast<char>('0' + v / 100 % 10);
        dump += static_cast<char>('0' + v / 10 % 10);
        dump += static_cast<char>('0' + v % 10);
    });
    return dump;
}

std::string SuggestedMapText(const DateTime& now, const GridMap& suggested) {
    std::string text = "Korvadyne AFR Suggested Map - \t";
    text += FormatDateTime(now, "hh:mm:ss am/pm   dddd, mmmm d, yyyy");
    text += kCrLf;
    text += kCrLf;
    text += MapDumpLayout(suggested);
    return text;
}

} // namespace kv
