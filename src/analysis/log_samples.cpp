// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/log_samples.h"

#include "analysis/afr_filters.h"
#include "core/numeric.h"
#include "core/text.h"
#include "formats/log_scan.h"
#include "formats/log_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kv {

namespace {

// The length of the number at the start of `text`: a sign, digits and one point.
std::size_t NumberLength(std::string_view text) {
    // "-5.5 Hg" gives 4, "1.2.3" gives 3 (stopping at the second point), and "Hg" gives 0.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A sign or point without any digit, such as "-.", counts as no number.
    return digits ? i : 0;
}

constexpr std::string_view kEcuLogTitle = "\tKorvadyne E.C.U. DataLog\t";

bool BeginsLine(std::string_view text, std::size_t index) {
    // Index 0, or any index right after a CR or LF, begins a line.
    return index == 0 || text[index - 1] == '\r' || text[index - 1] == '\n';
}

std::size_t LinesBeginningRecords(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Counts every "#" that opens a line, whether or not the scanner turns it into a record.
        if (text[i] == '#' && BeginsLine(text, i)) {
            ++count;
        }
    }
    return count;
}

} // namespace

std::optional<LogPoint> LogPointOfRecord(std::string_view line) {
    // Rejects the record when it is incomplete, its RPM field is no number, or its load has no
    // known unit; the walker then counts it as damaged if it began a line.
    if (!IsCompleteLogRecord(line)) {
        return std::nullopt;
    }
    const std::string rpm = LogRecordField(line, kLogFieldRpm);
    if (!IsDecimalNumberText(rpm)) {
        return std::nullopt;
    }
    const std::optional<double> load = LogLoadValue(LogRecordField(line, kLogFieldLoad));
    if (!load) {
        return std::nullopt;
    }
    LogPoint point;
    point.rpm = static_cast<float>(NumericValue(rpm));
    point.load = static_cast<float>(*load);
    point.tps = static_cast<float>(NumericValue(LogRecordField(line, kLogFieldTps)));
    // A water field that is no number reads 0, which the warm-up filter drops.
    const double water = NumericValue(LogRecordField(line, kLogFieldWater));
    // Rounded and limited to -999..999 so it fits the int16 field: 85.6 becomes 86.
    point.water = static_cast<std::int16_t>(std::clamp(std::round(water), -999.0, 999.0));
    const std::string status = LogRecordField(line, kLogFieldStatus);
    point.status = StatusFlagsOfWord(status);
    point.ecuStatusWord = IsEcuLogStatusWord(status);
    const AfrReading afr = AfrOfText(LogRecordField(line, kLogFieldAfr));
    point.afr = afr.afr;
    point.afrWhole = afr.whole;
    return point;
}

std::optional<double> LogLoadValue(std::string_view field) {
    // "-5 Hg" and "5Hg" give -5; "3 psi" and "3" give 3; "3 kPa" gives nothing.
    const std::string_view text = TrimBlanks(field);
    const std::size_t length = NumberLength(text);
    if (length == 0) {
        return std::nullopt;
    }
    const double value = NumericValue(text.substr(0, length));
    const std::string_view unit = TrimBlanks(text.substr(length));
    if (unit.empty() || unit == "psi") {
        return value;
    }
    if (unit == "Hg") {
        return -std::abs(value);
    }
    return std::nullopt;
}

LogRecordCounts WalkLogRecords(std::string_view logText,
                               const std::function<bool(std::string_view line)>& use) {
    LogRecordCounts counts;
    std::size_t foundAtLineStart = 0;
    // A position of 0 ends the scan. The record is taken to start a line when the index just
    // before its position begins one.
    for (LogRecordView record = NextLogRecordView(logText, 0); record.position != 0;
         record = NextLogRecordView(logText, record.position)) {
        const bool lineStart = BeginsLine(logText, record.position - 1);
        foundAtLineStart += lineStart ? 1 : 0;
        // An accepted record always counts. A rejected one counts, as damaged, only when it began
        // a line.
        if (use(record.line)) {
            ++counts.records;
        } else if (lineStart) {
            ++counts.records; // a "#" inside a note or a field begins no record
            ++counts.damaged;
        }
    }
    // The lines the scanner passed over: a "#" at the start with no "'" before the line's end.
    const std::size_t skipped = LinesBeginningRecords(logText) - foundAtLineStart;
    counts.records += skipped;
    counts.damaged += skipped;
    return counts;
}

ParsedLog ParseAfrLog(std::string_view logText) {
    ParsedLog log;
    const LogRecordCounts counts = WalkLogRecords(logText, [&log](std::string_view line) {
        const std::optional<LogPoint> point = LogPointOfRecord(line);
        if (!point) {
            return false;
        }
        // Once any point carries an ECU status word the flag stays set; the log title can also set
        // it below.
        log.ecuStatus = log.ecuStatus || point->ecuStatusWord;
        log.points.push_back(*point);
        return true;
    });
    log.records = counts.records;
    log.damaged = counts.damaged;
    log.ecuStatus = log.ecuStatus || IsEcuLogText(logText);
    return log;
}

bool IsEcuLogText(std::string_view logText) {
    return logText.find(kEcuLogTitle) != std::string_view::npos;
}

std::vector<AfrSample> BinLog(const ParsedLog& log, const AnalysisAxes& axes) {
    std::vector<AfrSample> samples;
    // Every point yields exactly one sample, so reserving once avoids regrowth.
    samples.reserve(log.points.size());
    // A fresh counter for each log, so the frames-in-cell counts start over with every binned log.
    CellSettling settling;
    for (const LogPoint& point : log.points) {
        AfrSample sample;
        const int row = NearestRow(axes, point.rpm);
        // The load column follows NearestColumn's choice of throttle or pressure labels for this
        // point's load and throttle.
        const int column = NearestColumn(axes, point.load, point.tps);
        sample.row = static_cast<std::uint8_t>(row);
        sample.column = static_cast<std::uint8_t>(column);
        sample.status = point.status;
        sample.rpm = SampleRpm(point.rpm);
        sample.tps = SampleTps(point.tps);
        sample.framesInCell = settling.Next(row, column);
        sample.water = point.water;
        sample.afr = point.afr;
        sample.afrWhole = point.afrWhole;
        samples.push_back(sample);
    }
    return samples;
}

} // namespace kv
