// SPDX-License-Identifier: GPL-3.0-or-later
#include "logging/log_chart.h"

#include "core/numeric.h"
#include "core/picture_format.h"
#include "core/text.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace kv {

namespace {

// This table is indexed by chart channel and gives each channel's box name, mnemonic caption,
// 0xRRGGBB colour, initial check state, scale and legend. The legend literals are split after \xB0
// because a following "c" would otherwise be read as another hex digit of the escape.
const std::array<LogChannelInfo, kLogChannelCount> kChannels = {{
    {"CheckRPM", "&RPM", 0xFF0000, true, 0.01, "RPM x100"},
    {"CheckLOAD", "LOA&D", 0x0000FF, true, 1, "Load"},
    {"CheckTPS", "&T.P.S.", 0xFFFF00, true, 1, "TPS %"},
    {"CheckIGN", "I&Gnition", 0x00C000, true, 1, "IGN \xB0"},
    {"CheckMSout", "INJ &mS", 0x000000, true, 10, "INJ mS x10"},
    {"CheckWAT", "&Wat", 0x00C0C0, false, 1,
     "Wat \xB0"
     "c"},
    {"CheckAIR", "&Air", 0x004040, false, 1,
     "Air \xB0"
     "c"},
    {"CheckBATT", "&Battery", 0x8080FF, false, 1, "Batt v"},
    {"CheckAFR", "A&FR", 0xFF00FF, false, 5, "AFR x5"},
}};

const std::array<AuxBoxInfo, 2> kAuxBoxes = {{
    {"CheckAUX1", "Aux 1", 0x000040},
    {"CheckAUX2", "Aux 2", 0x004000},
}};

// at() throws std::out_of_range for an index outside the table.
const LogChannelInfo& Channel(int channel) {
    return kChannels.at(static_cast<std::size_t>(channel));
}

} // namespace

const std::array<LogChannelInfo, kLogChannelCount>& LogChannels() {
    return kChannels;
}

const std::array<AuxBoxInfo, 2>& AuxBoxes() {
    return kAuxBoxes;
}

// Live values are scaled here the same way RecordFieldValue scales log fields. RPM is divided by
// 100 and injector time multiplied by 10, so 3500 RPM plots at 35. Injector, battery and AFR come
// from their text forms through NumericValue.
LogSample LiveLogSample(const LiveValues& live) {
    LogSample sample{};
    sample[kChannelRpm] = live.Rpm / 100.0;
    sample[kChannelLoad] = live.Load;
    sample[kChannelTps] = live.Tps;
    sample[kChannelTiming] = live.Timing;
    sample[kChannelInjector] = NumericValue(live.InjectorText) * 10;
    sample[kChannelWater] = live.WaterTemp;
    sample[kChannelAir] = live.AirTemp;
    sample[kChannelBattery] = NumericValue(live.BatteryCopy);
    sample[kChannelAfr] = NumericValue(live.AfrNumber) * 5;
    return sample;
}

// The field value is first rounded to float precision and then scaled. A scale below 1 divides by
// its reciprocal: an RPM field of 3500 gives 3500 / 100 = 35, and an injector field of 2.5 gives
// 25.
double RecordFieldValue(int channel, std::string_view field) {
    const double single = static_cast<float>(NumericValue(field));
    const double scale = Channel(channel).scale;
    return scale < 1 ? single / (1 / scale) : single * scale;
}

// This is the inverse of the scaling above: a stored 35 on the RPM channel gives back 3500.
double UnscaledValue(int channel, double stored) {
    const double scale = Channel(channel).scale;
    return scale < 1 ? stored * (1 / scale) : stored / scale;
}

// v is the chart's stored value, so captions undo each channel's scale: RPM is multiplied by 100,
// injector divided by 10 and AFR divided by 5. Any other channel index throws.
std::string CursorCaption(int channel, double v) {
    switch (channel) {
    case kChannelRpm:
        return "RPM " + FormatPicture(v * 100, "##000");
    case kChannelLoad:
        return "Load " + FormatPicture(v, "00");
    case kChannelTps:
        return "TPS " + FormatPicture(v, "00") + "%";
    case kChannelTiming:
        return "IGN " + FormatPicture(v, "00") + kDegreeSign;
    case kChannelInjector:
        return FormatPicture(v / 10, "#0.00") + "mS";
    case kChannelWater:
        return "Wat " + FormatPicture(v, "#00") + kDegreeSign + "c";
    case kChannelAir:
        return "Air " + FormatPicture(v, "#00") + kDegreeSign + "c";
    case kChannelBattery:
        return "Batt " + FormatPicture(v, "00.00") + "v";
    case kChannelAfr:
        return "AFR " + FormatPicture(v / 5, "0.00");
    default:
        throw std::out_of_range("log chart channel");
    }
}

// The status marker needs at least 3 characters of status, and the error marker more than 2
// characters of errors. Both can be returned, status first; short texts give an empty vector.
std::vector<LogMarker> StampMarkers(std::string_view status, std::string_view errors) {
    std::vector<LogMarker> markers;
    if (status.size() >= 3) {
        markers.push_back(kStatusMarker);
    }
    if (errors.size() > 2) {
        markers.push_back(kErrorMarker);
    }
    return markers;
}

// With one page or less, nothing moves. Otherwise the window steps back one page (call it P
// samples), ending where it began. For example, lower 2P gives [P, 2P] with the cursor at 2P - 1.
// If lower is P or less, the window is the first page.
void PageBack(LogChartView& view) {
    if (view.count <= kLogPageSamples) {
        return;
    }
    if (view.lower > kLogPageSamples) {
        view.upper = view.lower;
        view.lower = view.upper - kLogPageSamples;
        view.cursor = view.upper - 1;
    } else {
        view.lower = 0;
        view.upper = kLogPageSamples;
        view.cursor = kLogPageSamples - 1;
    }
}

// The window starts at the old upper, rounded to a whole sample. If less than a full page remains
// after it, the last page is shown instead, with the cursor on the next-to-last sample.
void PageForward(LogChartView& view) {
    if (view.count <= kLogPageSamples) {
        return;
    }
    const double a = std::nearbyint(view.upper);
    if (view.count < a + kLogPageSamples) {
        view.lower = view.count - kLogPageSamples;
        view.upper = view.count;
        view.cursor = view.count - 1;
    } else {
        view.lower = a;
        view.upper = a + kLogPageSamples;
        view.cursor = a + 1;
    }
}

// A view holding one page or less is left unchanged.
void FirstPage(LogChartView& view) {
    if (view.count > kLogPageSamples) {
        view.lower = 0;
        view.upper = kLogPageSamples;
        view.cursor = 1;
    }
}

void LastPage(LogChartView& view) {
    if (view.count > kLogPageSamples) {
        view.lower = view.count - kLogPageSamples;
        view.upper = view.count;
        view.cursor = view.count - 1;
    }
}

// The cursor steps to a whole sample and stops at 1. Passing below the window's lower edge pages
// back, which also moves the cursor.
void CursorBack(LogChartView& view) {
    if (view.cursor > 1) {
        view.cursor = std::nearbyint(view.cursor - 1);
        if (view.lower > view.cursor) {
            PageBack(view);
        }
    }
}

// The cursor stops at count. Passing beyond the window's upper edge pages forward.
void CursorForward(LogChartView& view) {
    if (view.count > view.cursor) {
        view.cursor = std::nearbyint(view.cursor + 1);
        if (view.upper < view.cursor) {
            PageForward(view);
        }
    }
}

// A cursor of 0 means none, and an empty chart always gets 0. A cursor past the end is pulled
// back, so a cursor of 120 on an 80-sample chart becomes 80.
void ClampCursor(LogChartView& view) {
    if (view.count <= 0 || !(view.cursor >= 1)) { // also a cursor of no number
        view.cursor = 0;
    } else if (view.cursor > view.count) {
        view.cursor = view.count;
    }
}

// The first "# n" in the text marks the record, and the next apostrophe after it ends the range.
// If either is missing, the result is nullopt. For example, "#" at index 3 and "'" at index 12
// give the range {4, 9}.
std::optional<ByteRange> FindCursorRecord(std::string_view text, int n) {
    const std::string key = "# " + std::to_string(n);
    // memmem skips through a long log many times faster than a search that stops at every "#".
    const void* found = ::memmem(text.data(), text.size(), key.data(), key.size());
    if (found == nullptr) {
        return std::nullopt;
    }
    const auto p = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    const std::size_t q = text.find('\'', p);
    if (q == std::string_view::npos) {
        return std::nullopt;
    }
    // 1-based: the "#" at p + 1 and the "'" at q + 1; q - p characters from p characters in.
    return ByteRange{p + 1, q - p};
}

} // namespace kv
