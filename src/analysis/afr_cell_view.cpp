// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/afr_cell_view.h"

#include "analysis/afr_suggestions.h"
#include "core/picture_format.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv {

namespace {

// The measured mean and the tooltip's figures use two decimals ("14.82"); deviation uses two and
// the change percent one, both through SignedFigure.
constexpr const char* kAfrPattern = "#0.00";
constexpr const char* kDeviationPattern = "0.00";
constexpr const char* kPercentPattern = "0.0";

// With these values, chroma is 0.9 * 0.8 = 0.72 and every colour's lowest channel is 0.9 - 0.72 =
// 0.18, so no cell colour reaches pure black or white.
constexpr double kSaturation = 0.8;
constexpr double kBrightness = 0.9;

// Clamping before scaling keeps the rounded result within 0..255, so the cast cannot wrap. For
// example, 0.18 gives lround(45.9) = 46.
std::uint8_t Channel(double share) {
    return static_cast<std::uint8_t>(std::lround(255 * std::clamp(share, 0.0, 1.0)));
}

// Scales SuggestedChange by 100 to give the percent that the change view, the colour and the
// tooltip all use.
double ChangePercent(const CellStats& cell, double target) {
    return 100 * SuggestedChange(cell.Mean(), target);
}

} // namespace

// Hue to RGB at fixed saturation and brightness. The double fmod folds negative or large hues into
// 0..360, so -30 becomes 330 and wheel 5.5 falls in sector 5. For hue 120, wheel is 2.0, giving
// sector {1, 2}: green gets the full 0.72, blue gets 0, and the result is (46, 230, 46).
Rgb HueColour(double hue) {
    // Per 60-degree sector of the wheel: the channel (r, g, b) at full chroma and the one
    // rising or falling across the sector.
    struct Sector {
        std::size_t full;
        std::size_t partial;
    };
    constexpr std::array<Sector, 6> kSectors = {{{0, 1}, {1, 0}, {1, 2}, {2, 1}, {2, 0}, {0, 2}}};
    const double chroma = kBrightness * kSaturation;
    const double wheel = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60;
    const Sector& sector = kSectors[static_cast<std::size_t>(wheel) % kSectors.size()];
    std::array<double, 3> channels{};
    channels[sector.full] = chroma;
    // The partial channel rises from 0 to chroma across even sectors and falls back in odd ones.
    // For hue 30, wheel is 0.5, so green is 0.72 * 0.5 = 0.36 and the colour is (230, 138, 46).
    channels[sector.partial] = chroma * (1 - std::abs(std::fmod(wheel, 2.0) - 1));
    // Adding the base to every channel makes the strongest channel equal kBrightness.
    const double base = kBrightness - chroma;
    return {Channel(base + channels[0]), Channel(base + channels[1]), Channel(base + channels[2])};
}

// The full colour comes at least one point past the dead band, which keeps ChangeColour's divisor
// above zero. A dead band of 2 gives 5; a dead band of 6 gives 7.
double FullColourPercent(double deadBandPercent) {
    return std::max(kFullColourPercent, deadBandPercent + 1);
}

Rgb ChangeColour(double changePercent, double deadBandPercent) {
    const double full = FullColourPercent(deadBandPercent);
    const double share = std::clamp(
        (std::abs(changePercent) - deadBandPercent) / (full - deadBandPercent), 0.0, 1.0);
    // Zero counts as lean here, but its share is 0, so it stays green.
    const double far = changePercent < 0 ? kRichHue : kLeanHue;
    return HueColour(kOnTargetHue + (far - kOnTargetHue) * share);
}

std::string SignedFigure(double value, const char* pattern) {
    std::string text = FormatPicture(value, pattern);
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1); // "-0.00": nothing left to be negative
    }
    // The plus sign is added only when some character other than '0' or '.' remains.
    if (!text.starts_with('-') && text.find_first_not_of("0.") != std::string::npos) {
        std::string plus = "+"; // appended, not inserted: GCC 12 warns falsely at an insert
        plus += text;
        return plus;
    }
    return text;
}

// An empty cell shows "0" in the count view and nothing otherwise. The measured mean appears at
// any count, but deviation and change appear only once IsConfident holds. No '%' is added here;
// ViewOfCell adds it for display.
std::string ViewNumber(const CellStats& cell, double target, int threshold, AfrView view) {
    if (cell.Empty()) {
        return view == AfrView::Count ? "0" : "";
    }
    const bool confident = IsConfident(cell, threshold);
    switch (view) {
    case AfrView::Measured:
        return FormatPicture(cell.Mean(), kAfrPattern);
    case AfrView::Deviation:
        return confident ? SignedFigure(cell.Mean() - target, kDeviationPattern) : "";
    case AfrView::ChangePercent:
        return confident ? SignedFigure(ChangePercent(cell, target), kPercentPattern) : "";
    case AfrView::Count:
        return std::to_string(cell.Count());
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

namespace {

// The figure with one decimal fewer ("14.82" -> "14.8", "+6.1%" -> "+6%").
std::string ShortFigure(const CellStats& cell, double target, int threshold, AfrView view) {
    // Follows the same gate as ViewNumber: only deviation and change need confidence.
    if (!IsConfident(cell, threshold) && view != AfrView::Measured && view != AfrView::Count) {
        return {};
    }
    switch (view) {
    case AfrView::Measured:
        return FormatPicture(cell.Mean(), "#0.0");
    case AfrView::Deviation:
        return SignedFigure(cell.Mean() - target, "0.0");
    case AfrView::ChangePercent:
        // Rounds to a whole percent, so +6.1 becomes "+6%".
        return SignedFigure(ChangePercent(cell, target), "0") + '%';
    case AfrView::Count:
        return std::to_string(cell.Count());
    }
    return {};
}

} // namespace

// An empty cell returns the default CellView, with empty strings and a white background. Otherwise
// the figure gets its '%' only when it is not empty. The count line is left out in the count view,
// where the figure already is the count.
CellView ViewOfCell(const CellStats& cell, double target, int threshold, double deadBandPercent,
                    AfrView view) {
    CellView shown;
    if (cell.Empty()) {
        return shown;
    }
    shown.figure = ViewNumber(cell, target, threshold, view);
    if (view == AfrView::ChangePercent && !shown.figure.empty()) {
        shown.figure += '%';
    }
    shown.shortFigure = ShortFigure(cell, target, threshold, view);
    if (view != AfrView::Count) {
        shown.count = std::to_string(cell.Count());
    }
    // Below the threshold the background keeps kNoConfidenceColour (white).
    if (IsConfident(cell, threshold)) {
        shown.background = ChangeColour(ChangePercent(cell, target), deadBandPercent);
    }
    return shown;
}

const char* ViewTitle(AfrView view) {
    switch (view) {
    case AfrView::Measured:
        return "Measured AFR";
    case AfrView::Deviation:
        return "Deviation from target (AFR points)";
    case AfrView::ChangePercent:
        return "Suggested fuel change %";
    case AfrView::Count:
        return "Sample count";
    }
    return "";
}

// An empty cell gives only the place, "No samples" and the target. Otherwise the statistics follow
// one to a line. The last line depends on confidence first, then on InDeadBand, so an unconfident
// cell never shows a change figure.
std::string CellTooltip(const std::string& place, const CellStats& cell, double target,
                        int threshold, double deadBandPercent) {
    const std::string targetLine = "Target " + FormatPicture(target, kAfrPattern);
    if (cell.Empty()) {
        return place + "\nNo samples\n" + targetLine;
    }
    std::string tip = place;
    tip += "\nMean " + FormatPicture(cell.Mean(), kAfrPattern);
    tip += "\nMin " + FormatPicture(cell.Min(), kAfrPattern);
    tip += "\nMax " + FormatPicture(cell.Max(), kAfrPattern);
    tip += "\nStd dev " + FormatPicture(cell.StdDev(), kAfrPattern);
    tip += "\nCount " + std::to_string(cell.Count());
    tip += "\n" + targetLine;
    if (!IsConfident(cell, threshold)) {
        tip += "\nSuggested change: none below " + std::to_string(threshold) + " samples";
    } else if (InDeadBand(cell.Mean(), target, deadBandPercent)) {
        tip += "\nSuggested change " + SignedFigure(ChangePercent(cell, target), kPercentPattern) +
               " %: within the dead band, left as it is";
    } else {
        tip += "\nSuggested change " + SignedFigure(ChangePercent(cell, target), kPercentPattern) +
               " %";
    }
    return tip;
}

} // namespace kv
