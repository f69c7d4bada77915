// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The REFs points of a function page: the ECU sends 16 fixed-width fields in one inner block;
// each display format turns a field into the caption of its value label and, for the plotted
// formats, into a chart value.

#include <optional>
#include <string>
#include <string_view>

namespace kv {

enum class RefsFormat { Raw6, Raw5, Decimal, Percent, Degrees };

// Characters per field: 6, 5 or 3.
std::size_t RefsFieldWidth(RefsFormat format);

// Field `index` (1..16) of the REFs text; shorter or empty where the text ends early.
std::string RefsField(std::string_view refsText, std::size_t width, int index);

// The caption of a value label for a field:
//   Raw6, Raw5 unchanged; Decimal characters 2-3, ".", 4-5 ("x1234" -> "12.34");
//   Percent the field and "%"; Degrees the field, a blank and the degree sign.
std::string RefsCaption(RefsFormat format, std::string_view field);

// Every format but Raw6 redraws the REFs chart.
bool RefsFormatPlots(RefsFormat format);

// While programming, the value on the programmer screen replaces the live point's caption,
// formatted by page: degree pages add the degree sign, value pages take it unchanged, and
// every other page keeps its caption (no value: nothing changes and nothing is redrawn).
std::optional<std::string> EditedRefsCaption(std::string_view pageLetter,
                                             std::string_view screenCellValue);

} // namespace kv
