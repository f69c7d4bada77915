// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare/compare_export.h"

#include "core/text.h"

#include <functional>

namespace kv {

namespace {

std::string Trimmed(const std::string& text) {
    return std::string(TrimBlanks(text));
}

// A label as one CSV field: quoted, inner quotes doubled, where it holds a separator a
// spreadsheet of any locale could split at.
std::string CsvField(const std::string& text) {
    // Blanks are trimmed before the test, so " 3000 " comes out as 3000; only a label holding a
    // comma, semicolon, tab or quote is quoted, e.g. a,b becomes "a,b".
    const std::string label = Trimmed(text);
    if (label.find_first_of(",;\t\"") == std::string::npos) {
        return label;
    }
    std::string quoted = "\"";
    for (const char c : label) {
        quoted += c;
        // Each inner quote is doubled, so 15"Hg comes out as "15""Hg" in the CSV field.
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string Unsigned(const std::string& signedText) {
    // Only a leading plus is dropped: "+0.36" gives "0.36", while "-1.20" keeps its minus.
    return signedText.starts_with('+') ? signedText.substr(1) : signedText;
}

std::string ValueAndChange(const CellChange& cell) {
    // With a change this gives "07.25 to 07.61 (+0.36, +5.0 %)"; with a change but no percent, the
    // percent part reads ", A is 0" instead.
    std::string text = CellValueText(cell.a) + " to " + CellValueText(cell.b);
    if (cell.change) {
        text += " (" + ChangeText(cell, ChangeView::Difference);
        text += cell.percent ? ", " + ChangeText(cell, ChangeView::Percent) + " %" : ", A is 0";
        text += ")";
    }
    return text;
}

std::string PadLeft(const std::string& text, std::size_t width) {
    // Text at or over the width is returned whole and never cut, so a long label widens its column
    // on that printed line.
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string PadRight(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Widths in characters: a printed line is the row header plus eight cells, 6 + 8 * 7 = 62
// characters.
constexpr std::size_t kRowHeaderWidth = 6;
constexpr std::size_t kPrintCellWidth = 7;

void AppendGrid(std::string& text, const std::string& title, const MapHeaders& headers,
                const std::function<std::string(CellPosition)>& cellText) {
    text += title;
    text += kCrLf;
    // Half 0 prints columns 1 to 8 and half 1 columns 9 to 16, each repeating every row under its
    // own header line and ending with a blank line.
    for (int half = 0; half < 2; ++half) {
        const int first = half * 8 + 1;
        // The corner of each header line holds the word RPM, padded to the width of the row
        // headers.
        std::string line = PadRight("RPM", kRowHeaderWidth);
        for (int column = first; column < first + 8; ++column) {
            // at() throws std::out_of_range when the headers hold fewer labels than the columns or
            // rows asked for.
            line += PadLeft(Trimmed(headers.columns.at(static_cast<std::size_t>(column - 1))),
                            kPrintCellWidth);
        }
        text += line;
        text += kCrLf;
        for (int row = 1; row <= kCompareSize; ++row) {
            line = PadRight(Trimmed(headers.rows.at(static_cast<std::size_t>(row - 1))),
                            kRowHeaderWidth);
            for (int column = first; column < first + 8; ++column) {
                line += PadLeft(cellText({row, column}), kPrintCellWidth);
            }
            text += line;
            text += kCrLf;
        }
        text += kCrLf;
    }
}

} // namespace

std::string CountText(const MapDifference& difference) {
    if (difference.differing == 0) {
        return "No cell differs";
    }
    std::string text = std::to_string(difference.differing) + " of 256 cell";
    // The plural is built from pieces: 1 gives "1 of 256 cell differs: ", 12 gives "12 of 256
    // cells differ: ".
    text += difference.differing == 1 ? " differs: " : "s differ: ";
    text += std::to_string(difference.up) + " up, " + std::to_string(difference.down) + " down";
    // The one-sided count is added only when it is not zero, so two maps that differ only up and
    // down get no trailing clause.
    if (difference.oneSided != 0) {
        text += ", " + std::to_string(difference.oneSided) + " with a value in one map only";
    }
    return text;
}

std::string LargestText(const MapDifference& difference, const MapHeaders& headers,
                        ChangeView view) {
    const std::optional<CellPosition> largest = LargestOf(difference, view);
    // LargestOf gives no position when no value changed in the chosen view, and then the fixed
    // "none" text is returned.
    if (!largest) {
        return "Largest change: none";
    }
    return "Largest change: " + CellPlace(headers, *largest) + ", " +
           ValueAndChange(CellOf(difference.cells, *largest));
}

std::string CellDetailText(const MapDifference& difference, const MapHeaders& headers,
                           CellPosition cell) {
    const CellChange& change = CellOf(difference.cells, cell);
    std::string text = CellPlace(headers, cell) + ": A " + CellValueText(change.a) + ", B " +
                       CellValueText(change.b);
    // B - A and its percent are added only where a change exists; a change with A at 0 names that
    // instead of a percent.
    if (change.change) {
        text += ", B - A " + ChangeText(change, ChangeView::Difference);
        text += change.percent ? " (" + ChangeText(change, ChangeView::Percent) + " %)"
                               : " (A is 0: no percent)";
    }
    return text;
}

std::string DifferenceCsv(const MapDifference& difference, const MapHeaders& headers) {
    std::string csv = kDifferenceCsvHeader;
    csv += kCrLf;
    // Each cell yields eight fields with seven commas; a missing A, B, change or percent leaves
    // its field empty but keeps its comma, so every line has the same column count.
    ForEachCompareCell([&](CellPosition position) {
        const CellChange& cell = CellOf(difference.cells, position);
        csv += CsvField(headers.rows.at(static_cast<std::size_t>(position.row - 1)));
        csv += ',';
        csv += CsvField(headers.columns.at(static_cast<std::size_t>(position.column - 1)));
        csv += ',' + std::to_string(position.row) + ',' + std::to_string(position.column) + ',';
        if (cell.a) {
            csv += CellValueText(cell.a);
        }
        csv += ',';
        if (cell.b) {
            csv += CellValueText(cell.b);
        }
        csv += ',';
        if (cell.change) {
            csv += Unsigned(ChangeText(cell, ChangeView::Difference));
        }
        csv += ',';
        if (cell.percent) {
            csv += Unsigned(ChangeText(cell, ChangeView::Percent));
        }
        csv += kCrLf;
    });
    return csv;
}

std::string DifferenceTitle(ChangeView view) {
    return view == ChangeView::Difference ? "Difference B - A" : "Difference B - A in % of A";
}

std::string ComparePrintText(const ComparePrint& print) {
    // The caption is followed by a blank line; the three grids then follow as A, B and the
    // difference, each through AppendGrid with its own cell text.
    std::string text = print.caption;
    text += kCrLf;
    text += kCrLf;
    const MapDifference& difference = print.difference;
    AppendGrid(text, "Map A: " + print.titleA, print.headers,
               [&](CellPosition cell) { return CellValueText(CellOf(difference.cells, cell).a); });
    AppendGrid(text, "Map B: " + print.titleB, print.headers,
               [&](CellPosition cell) { return CellValueText(CellOf(difference.cells, cell).b); });
    AppendGrid(text, DifferenceTitle(print.view), print.headers, [&](CellPosition cell) {
        const CellChange& change = CellOf(difference.cells, cell);
        // Unchanged cells show a dot on paper, so the changed ones stand out.
        return change.differs ? ChangeText(change, print.view) : std::string(".");
    });
    // The count and the largest change close the text, the largest in the same view as the
    // difference grid.
    text += CountText(difference);
    text += kCrLf;
    text += LargestText(difference, print.headers, print.view);
    text += kCrLf;
    return text;
}

} // namespace kv
