// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/refs_formats.h"

#include "core/text.h"

#include <set>

namespace kv {

// Returns 0 for a value outside the enumerators.
std::size_t RefsFieldWidth(RefsFormat format) {
    switch (format) {
    case RefsFormat::Raw6:
        return 6;
    case RefsFormat::Raw5:
    case RefsFormat::Decimal:
        return 5;
    case RefsFormat::Percent:
    case RefsFormat::Degrees:
        return 3;
    }
    return 0;
}

// Field positions are 1-based. With width 3 and index 2 the field starts at character 1 + 3 * 1 =
// 4 and covers characters 4 to 6. An index below 1 gives an empty string.
std::string RefsField(std::string_view refsText, std::size_t width, int index) {
    if (index < 1) {
        return {};
    }
    return Mid(refsText, 1 + width * static_cast<std::size_t>(index - 1), width);
}

std::string RefsCaption(RefsFormat format, std::string_view field) {
    switch (format) {
    case RefsFormat::Raw6:
    case RefsFormat::Raw5:
        return std::string(field);
    case RefsFormat::Decimal:
        return Mid(field, 2, 2) + "." + Mid(field, 4, 2);
    case RefsFormat::Percent:
        return std::string(field) + "%";
    case RefsFormat::Degrees:
        return std::string(field) + " " + kDegreeSign;
    }
    return std::string(field);
}

// Only Raw6 leaves the chart alone; every other format plots.
bool RefsFormatPlots(RefsFormat format) {
    return format != RefsFormat::Raw6;
}

// Letters match case-sensitively, so "w" is a degree page and "W" a value page. Degree pages
// append the sign directly, without the blank that RefsCaption's Degrees format puts in.
std::optional<std::string> EditedRefsCaption(std::string_view pageLetter,
                                             std::string_view screenCellValue) {
    static const std::set<std::string_view> kDegreePages = {"i", "m", "w", "a", "g"};
    static const std::set<std::string_view> kValuePages = {"W", "C", "A", "J", "R",
                                                           "r", "U", "B", "T", "t"};
    if (kDegreePages.count(pageLetter) != 0) {
        return std::string(screenCellValue) + kDegreeSign;
    }
    if (kValuePages.count(pageLetter) != 0) {
        return std::string(screenCellValue);
    }
    return std::nullopt;
}

} // namespace kv
