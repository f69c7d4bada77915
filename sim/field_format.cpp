// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/field_format.h"

#include "core/numeric.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kv::sim {

namespace {

// Formats one int with snprintf into a 32-byte buffer, which is more than any int and these short
// formats need.
std::string Printf(const char* format, int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// "7.25" from 725.
std::string Hundredths(int value) {
    return FixedDecimal(value / 100.0, 2);
}

// "07.25" from 725, the map's display form.
std::string MapCellDisplay(int value, bool cleared) {
    // A cleared cell shows dashes whatever its value.
    if (cleared) {
        return "--.--";
    }
    char buffer[32];
    // value / 100 % 100 keeps only the two digits before the point, so 12345 becomes "23.45" and
    // 725 becomes "07.25".
    std::snprintf(buffer, sizeof buffer, "%02d.%02d", value / 100 % 100, value % 100);
    return buffer;
}

} // namespace

int FieldWidth(FieldStyle style) {
    switch (style) {
    case FieldStyle::Degrees:
    case FieldStyle::Percent:
        return 3;
    case FieldStyle::Integer5:
    case FieldStyle::Millis5:
    case FieldStyle::MapCell:
        return 5;
    case FieldStyle::Integer6:
        return 6;
    }
    // Reached only for a FieldStyle value that is none of the listed enumerators.
    return 0;
}

std::string SignedField(int value, int width) {
    char buffer[32];
    // The digits of the absolute value are zero-padded to width - 1, leaving one place for the
    // sign: -5 at width 3 gives "05", then "-05"; 5 gives "05", then FitRight pads it to " 05".
    std::snprintf(buffer, sizeof buffer, "%0*d", width - 1, std::abs(value));
    const std::string text = buffer;
    if (value < 0) {
        return FitRight("-" + text, static_cast<std::size_t>(width));
    }
    return FitRight(text, static_cast<std::size_t>(width));
}

std::string RefsField(FieldStyle style, int value, bool cleared) {
    switch (style) {
    case FieldStyle::Degrees:
    case FieldStyle::Percent:
        return SignedField(value, 3);
    case FieldStyle::Integer5:
        return Printf("%5d", value);
    case FieldStyle::Millis5:
        return FitRight(Hundredths(value), 5);
    case FieldStyle::MapCell:
        // value % 10000 keeps the last four digits behind a blank marker, so 725 is sent as "
        // 0725".
        return cleared ? "=----" : Printf(" %04d", value % 10000);
    case FieldStyle::Integer6:
        return FitRight(Printf("%d", value), 6);
    }
    return {};
}

std::string ScreenCellText(FieldStyle style, int value, bool cleared) {
    if (style == FieldStyle::MapCell) {
        return MapCellDisplay(value, cleared);
    }
    // For the other styles, the REFs field is right-aligned in 5 characters. A 3-character field
    // gains two leading blanks. A 6-character Integer6 field loses its first character: "   950"
    // becomes "  950".
    return FitRight(RefsField(style, value, cleared), 5);
}

std::string OutputText(FieldStyle style, int value, bool cleared) {
    switch (style) {
    case FieldStyle::Millis5:
        // Seven characters, right-aligned: 250 gives "   2.50" and -12 gives "    -12".
        return FitRight(Hundredths(value), 7);
    case FieldStyle::MapCell:
        return FitRight(MapCellDisplay(value, cleared), 7);
    default:
        return FitRight(std::to_string(value), 7);
    }
}

std::string FitLeft(const std::string& text, std::size_t width) {
    // substr cuts text longer than width; resize then pads shorter text with blanks on the right.
    std::string fitted = text.substr(0, width);
    fitted.resize(width, ' ');
    return fitted;
}

std::string FitRight(const std::string& text, std::size_t width) {
    if (text.size() >= width) {
        // Keeps the rightmost width characters, so "12345" at width 3 becomes "345".
        return text.substr(text.size() - width);
    }
    return std::string(width - text.size(), ' ') + text;
}

std::string TwoDigits(int value) {
    char buffer[16];
    // The clamp guarantees exactly two digits: 123 gives "99" and -4 gives "00".
    std::snprintf(buffer, sizeof buffer, "%02d", std::clamp(value, 0, 99));
    return buffer;
}

} // namespace kv::sim
