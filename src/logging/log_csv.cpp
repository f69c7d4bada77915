// SPDX-License-Identifier: GPL-3.0-or-later
#include "logging/log_csv.h"

#include "core/numeric.h"
#include "core/text.h"
#include "core/text_file.h"
#include "formats/log_scan.h"
#include "formats/log_text.h"

#include <array>
#include <optional>

namespace kv {

namespace {

// How the text of one record field becomes cells.
enum class CellKind {
    Number,        // one cell: the number, the column's unit dropped
    NumberAndUnit, // two cells: the number and its unit
    Text,          // one cell: the text as logged
};

struct CsvColumn {
    LogField field;
    CellKind kind;
    // Units a number in this field may carry; a number without a unit is always accepted (a
    // load read before the first frame has none).
    std::array<std::string_view, 2> units;
};

// The record fields in the order of the CSV columns after "Record".
constexpr std::array<CsvColumn, kLogRecordFieldCount> kColumns = {{
    {kLogFieldRpm, CellKind::Number, {}},
    {kLogFieldLoad, CellKind::NumberAndUnit, {"psi", "Hg"}},
    {kLogFieldTps, CellKind::Number, {"%"}},
    {kLogFieldTiming, CellKind::Number, {"\xB0"}},
    {kLogFieldOutput, CellKind::NumberAndUnit, {"mS", "sT"}},
    {kLogFieldWater,
     CellKind::Number,
     {"\xB0"
      "c"}},
    {kLogFieldAir,
     CellKind::Number,
     {"\xB0"
      "c"}},
    {kLogFieldBattery, CellKind::Number, {"v"}},
    {kLogFieldAfr, CellKind::Number, {}},
    {kLogFieldAux1, CellKind::Number, {}},
    {kLogFieldAux2, CellKind::Number, {}},
    {kLogFieldStatus, CellKind::Text, {}},
    {kLogFieldErrors, CellKind::Text, {}},
}};

// What the recorders write into a field that has no value (the Aux channels).
constexpr std::string_view kNoValue = ".";

struct NumberWithUnit {
    std::string_view number; // sign, digits, at most one ".", at least one digit
    std::string_view unit;   // what follows, blanks around it removed
};

// Splits " 08psi" into "08" and "psi", "-10 Hg" into "-10" and "Hg"; nothing for a text that
// does not start with a number.
std::optional<NumberWithUnit> SplitNumber(std::string_view text) {
    text = TrimBlanks(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    bool sawDigit = false;
    bool sawPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            sawDigit = true;
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
    }
    if (!sawDigit) {
        return std::nullopt;
    }
    return NumberWithUnit{text.substr(0, i), TrimBlanks(text.substr(i))};
}

bool IsAcceptedUnit(const CsvColumn& column, std::string_view unit) {
    if (unit.empty()) {
        return true;
    }
    for (const std::string_view accepted : column.units) {
        if (!accepted.empty() && unit == accepted) {
            return true;
        }
    }
    return false;
}

// Latin-1 byte to UTF-8; control characters (line noise) become "?".
void AppendUtf8(std::string& out, char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
        out += '?';
    } else if (byte < 0x80) {
        out += c;
    } else {
        out += static_cast<char>(0xC0 | (byte >> 6));
        out += static_cast<char>(0x80 | (byte & 0x3F));
    }
}

// A spreadsheet takes a cell starting with one of these for a formula.
bool StartsLikeFormula(std::string_view text) {
    return !text.empty() && (text.front() == '=' || text.front() == '+' || text.front() == '-' ||
                             text.front() == '@');
}

void AppendTextCell(std::string& out, std::string_view text) {
    text = TrimBlanks(text);
    const bool quoted = text.find_first_of(",\"") != std::string_view::npos;
    if (quoted) {
        out += '"';
    }
    if (StartsLikeFormula(text)) {
        out += '\'';
    }
    for (const char c : text) {
        if (c == '"') {
            out += '"';
        }
        AppendUtf8(out, c);
    }
    if (quoted) {
        out += '"';
    }
}

void AppendNumberCells(std::string& out, const CsvColumn& column, std::string_view field) {
    const std::optional<NumberWithUnit> split = SplitNumber(field);
    const bool isNumber = split && IsAcceptedUnit(column, split->unit);
    if (isNumber) {
        out += NumberText(split->number);
    } else if (TrimBlanks(field) != kNoValue) {
        AppendTextCell(out, field);
    }
    if (column.kind == CellKind::NumberAndUnit) {
        out += ',';
        if (isNumber) {
            AppendTextCell(out, split->unit);
        }
    }
}

void AppendRecordRow(std::string& out, std::string_view line) {
    // The record number stands between the "#" and the first Tab.
    std::string_view number = line.substr(0, line.find('\t'));
    number.remove_prefix(1);
    // A number without a unit, like RPM; its field index is not read here.
    constexpr CsvColumn kRecordColumn{kLogFieldRpm, CellKind::Number, {}};
    AppendNumberCells(out, kRecordColumn, number);
    for (const CsvColumn& column : kColumns) {
        out += ',';
        const std::string field = LogRecordField(line, column.field);
        if (column.kind == CellKind::Text) {
            AppendTextCell(out, field);
        } else {
            AppendNumberCells(out, column, field);
        }
    }
    out += kCrLf;
}

} // namespace

LogCsv LogTextToCsv(std::string_view logText) {
    LogCsv csv;
    // A record of about 100 bytes makes a row of about 70.
    csv.text.reserve(kLogCsvHeader.size() + kCrLf.size() + logText.size());
    csv.text += kLogCsvHeader;
    csv.text += kCrLf;
    for (LogRecordMatch record = NextLogRecord(logText, 0); record.position != 0;
         record = NextLogRecord(logText, record.position)) {
        if (!IsCompleteLogRecord(record.line)) {
            ++csv.skipped;
            continue;
        }
        AppendRecordRow(csv.text, record.line);
        ++csv.records;
    }
    return csv;
}

void WriteLogCsvFile(const std::filesystem::path& path, std::string_view logText) {
    WriteTextFileAtomically(path, LogTextToCsv(logText).text);
}

} // namespace kv
