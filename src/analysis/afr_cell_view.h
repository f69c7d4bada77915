// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a cell of the heat map shows for each view: its figure (and a shorter one with fewer
// decimals for a small cell), its sample count, its colour by the suggested change (rich blue,
// on target green within the dead band, lean red; white below the confidence threshold) and
// its tooltip. Numbers are written with a point whatever the locale.

#include "analysis/cell_stats.h"

#include <cstdint>
#include <string>

namespace kv {

enum class AfrView {
    Measured,      // the mean AFR
    Deviation,     // mean - target, AFR points
    ChangePercent, // the suggested fuel change, (mean / target - 1) in percent
    Count,         // the number of samples
};

struct Rgb {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kNoConfidenceColour{255, 255, 255};
// Hues (degrees on the colour wheel) of the three ends; between them the colour goes round the
// wheel, through yellow and orange to the lean red and through teal to the rich blue.
inline constexpr double kRichHue = 225;
inline constexpr double kOnTargetHue = 120;
inline constexpr double kLeanHue = 0;
// Within the dead band (percent of suggested change) a cell is on target and green; from
// FullColourPercent on it has the full rich or lean colour.
inline constexpr double kFullColourPercent = 5.0;
double FullColourPercent(double deadBandPercent);

// The colour of a hue at the heat map's saturation and brightness.
Rgb HueColour(double hue);

// The colour of a suggested change in percent: negative is rich, positive lean.
Rgb ChangeColour(double changePercent, double deadBandPercent);

struct CellView {
    std::string figure;      // the view's figure: "14.82", "+0.12", "+0.8%", "45"; "" without one
    std::string shortFigure; // the same with fewer decimals: "14.8", "+0.1", "+1%", "45"
    std::string count; // the sample count under it ("" for an empty cell and in the count view)
    Rgb background = kNoConfidenceColour;
    bool operator==(const CellView&) const = default;
};

// A cell with samples shows its mean in the measured view at any count; deviation and change
// only from the threshold on, where it also takes its colour.
CellView ViewOfCell(const CellStats& cell, double target, int threshold, double deadBandPercent,
                    AfrView view);

// What the view shows, with its unit: "Measured AFR", "Suggested fuel change %".
const char* ViewTitle(AfrView view);

// The view's figure as a plain number for a spreadsheet ("+0.8%" is "0.8"); "" without one.
std::string ViewNumber(const CellStats& cell, double target, int threshold, AfrView view);

// The cell's place ("3000 rpm, 15 Hg"), then mean, minimum, maximum, standard deviation, count,
// target and suggested change, one a line (LF between them).
std::string CellTooltip(const std::string& place, const CellStats& cell, double target,
                        int threshold, double deadBandPercent);

// The number with two decimals and a sign in front of positive values: "+0.12", "-0.30",
// "0.00".
std::string SignedFigure(double value, const char* pattern);

} // namespace kv
