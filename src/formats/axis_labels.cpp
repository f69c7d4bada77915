// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/axis_labels.h"

#include "core/text.h"

namespace kv {

namespace {

// Tests one bit of a status byte; the shift binds tighter than "&", so BitSet(12, 2) reads (12 >>
// 2) & 1, which is 1.
bool BitSet(int byte, int bit) {
    return (byte >> bit & 1) != 0;
}

// RpmAxis uses this when StatusE bit 2 is set. The chart ticks are the entries at indexes 1, 3,
// ..., 15: "1000", "2000", "3000", "4000", "6000", "8000", "10000", "12000".
const PointLabels kRpm12000 = {" 500", "1000", "1500", "2000", "2500", "3000",  "3500",  "4000",
                               "5000", "6000", "7000", "8000", "9000", "10000", "11000", "12000"};
const PointLabels kRpm10000 = {"1000", "2000", "3000", "4000", "4500", "5000", "5500", "6000",
                               "6500", "7000", "7500", "8000", "8500", "9000", "9500", "10000"};
const PointLabels kRpm9000 = {" 500", "1000", "1500", "2000", "2500", "3000", "3500", "4000",
                              "4500", "5000", "5500", "6000", "6500", "7000", "8000", "9000"};

// The points run from the hottest breakpoint down. TempAxis adds the degree sign to each one and
// trims the blanks for the ticks, so " 05" becomes the tick "05°C".
const PointLabels kTemperatures = {"124", " 99", " 82", " 68", " 60", " 46", " 38", " 31",
                                   " 24", " 18", " 11", " 05", "-01", "-09", "-17", "-25"};

const PointLabels kBoost = {"41psi", "42psi", "43psi", "44psi", "46psi", "47psi", "49psi", "50psi",
                            "52psi", "54psi", "56psi", "57psi", "59psi", "61psi", "63psi", "65psi"};
// These are the numbers of kBoost's entries 2, 4, ..., 16 without "psi". EvenEntries(kBoost) would
// give "42psi" ... "65psi" instead.
const TickLabels kBoostTicks = {"42", "44", "47", "50", "54", "57", "61", "65"};

// Load sets: [StatusE choice][vacuum = 0, throttle = 1].
const PointLabels kLoad41Vacuum = {"30 Hg", "24 Hg", "16 Hg", " 8 Hg", " 0 Hg", " 2psi",
                                   " 6psi", " 9psi", "13psi", "17psi", "21psi", "25psi",
                                   "29psi", "33psi", "37psi", "41psi"};
// The throttle sets replace only the low, non-boost part of the matching vacuum set. The boost
// part and the 16-entry length are the same in both.
const PointLabels kLoad41Throttle = {" 0 %",  "16 %",  "32 %",  "48 %",  "64 %",  " 2psi",
                                     " 6psi", " 9psi", "13psi", "17psi", "21psi", "25psi",
                                     "29psi", "33psi", "37psi", "41psi"};
const PointLabels kLoad28Vacuum = {"30 Hg", "24 Hg", "18 Hg", "12 Hg", " 6 Hg", " 0 Hg",
                                   " 2psi", " 4psi", " 8psi", "10psi", "14psi", "16psi",
                                   "18psi", "20psi", "24psi", "28psi"};
const PointLabels kLoad28Throttle = {" 0 %",  "16 %",  "32 %",  "48 %",  "64 %",  "80 %",
                                     "96 %",  " 4psi", " 8psi", "10psi", "14psi", "16psi",
                                     "18psi", "20psi", "24psi", "28psi"};
const PointLabels kLoad20Vacuum = {"30 Hg", "25 Hg", "20 Hg", "15 Hg", "10 Hg", " 5 Hg",
                                   " 0 Hg", " 2psi", " 4psi", " 6psi", " 8psi", "10psi",
                                   "14psi", "16psi", "18psi", "20psi"};
const PointLabels kLoad20Throttle = {" 0 %",  "16 %",  "32 %",  "48 %",  "64 %",  "80 %",
                                     "96 %",  " 2psi", " 4psi", " 6psi", " 8psi", "10psi",
                                     "14psi", "16psi", "18psi", "20psi"};

} // namespace

TickLabels EvenEntries(const PointLabels& points) {
    TickLabels ticks;
    // ticks[i] takes points[2 * i + 1], so i = 0 reads index 1 and i = 7 reads index 15, the last
    // point.
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        ticks[i] = points[2 * i + 1];
    }
    return ticks;
}

AxisLabels RpmAxis(int statusE) {
    // Bit 2 is tested before bit 3. StatusE 12 (both bits set) gives the 12000 set, 8 gives the
    // 10000 set, and 0 gives the 9000 set.
    const PointLabels& points =
        BitSet(statusE, 2) ? kRpm12000 : (BitSet(statusE, 3) ? kRpm10000 : kRpm9000);
    return {points, EvenEntries(points)};
}

AxisLabels TempAxis() {
    AxisLabels axis;
    for (std::size_t i = 0; i < axis.points.size(); ++i) {
        // The points keep the table's leading blank and put a blank before "C": " 99" becomes "
        // 99° C".
        axis.points[i] = kTemperatures[i] + kDegreeSign + " C";
    }
    const TickLabels values = EvenEntries(kTemperatures);
    for (std::size_t i = 0; i < values.size(); ++i) {
        axis.ticks[i] = std::string(TrimBlanks(values[i])) + kDegreeSign + "C";
    }
    return axis;
}

AxisLabels BoostAxis() {
    return {kBoost, kBoostTicks};
}

PointLabels LoadAxisSet(int statusE, std::string_view pageLetter) {
    // The page letter must match exactly; "z" or "t" in lower case picks the vacuum set.
    const bool throttle = pageLetter == "Z" || pageLetter == "T";
    // Bit 1 wins over bit 0, so StatusE 3 gives the 41 set.
    if (BitSet(statusE, 1)) {
        return throttle ? kLoad41Throttle : kLoad41Vacuum;
    }
    if (BitSet(statusE, 0)) {
        return throttle ? kLoad28Throttle : kLoad28Vacuum;
    }
    return throttle ? kLoad20Throttle : kLoad20Vacuum;
}

void BuildLoadAxisLabels(PageLayoutState& page, int statusE, std::string_view pageLetter) {
    // ResetLinkState clears LoadAxisValid, so the next call after a link reset builds the set
    // again.
    if (page.LoadAxisValid) {
        return;
    }
    page.LoadAxisLabels = LoadAxisSet(statusE, pageLetter);
    page.LoadAxisValid = true;
}

std::string RpmChartTitle(std::string& functionName) {
    // The names must match exactly, so "RPMwot" passes through unchanged. A second call on the
    // written-back name does nothing more and still gives "RPMwot MAP".
    if (functionName == "RPMwo") {
        functionName = "RPMwot";
    } else if (functionName == "RPMcr") {
        functionName = "RPMcrs";
    }
    return functionName + " MAP";
}

} // namespace kv
