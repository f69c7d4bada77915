// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/log_text.h"

#include "core/text.h"

#include <initializer_list>

namespace kv {

namespace {

// Column titles as the log's title line spells them, leading blanks included.
constexpr std::array<std::string_view, 14> kColumnTitles = {
    " LOG", "RPM",     "LOAD", "T.P.S.", "Timing", "Output",  "Water",
    " Air", "Battery", "AFR",  "Aux 1",  "Aux 2",  " Status", "Errors",
};

// columnCount is how many entries of kColumnTitles, counted from the first, the title line
// carries.
struct RecorderTitle {
    std::string_view title;
    std::size_t columnCount;
};

// Indexed by LogRecorder.
constexpr std::array<RecorderTitle, 3> kRecorderTitles = {{
    {"Korvadyne DATA Logger", 14},
    {"Korvadyne Quick DataLog", 10},
    {"Korvadyne E.C.U. DataLog", 14},
}};

// Characters that give a record its structure; a field text must not carry them.
bool IsRecordStructureChar(char c) {
    return c == '\t' || c == '\r' || c == '\n' || c == '\'' || c == '#';
}

void AppendFieldText(std::string& out, std::string_view field) {
    for (const char c : field) {
        // Each structure character becomes one "?", so the field keeps its length: "a\tb" is
        // written as "a?b".
        out += IsRecordStructureChar(c) ? '?' : c;
    }
}

std::string Concat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const auto part : parts) {
        out += part;
    }
    return out;
}

} // namespace

std::string BuildLogHeader(LogRecorder recorder, const DateTime& now) {
    // at() throws std::out_of_range for a LogRecorder value outside 0..2 instead of reading past
    // the table.
    const RecorderTitle& title = kRecorderTitles.at(static_cast<std::size_t>(recorder));
    std::string out;
    out += kCrLf;
    out += '\t';
    out += title.title;
    out += '\t';
    out += FormatDateTime(now, kLogDateTimePattern);
    out += kCrLf;
    out += kCrLf;
    for (std::size_t i = 0; i < title.columnCount; ++i) {
        // Tabs go only between titles, with none before the first or after the last. The quick
        // log's line runs from " LOG" to "AFR".
        if (i > 0) {
            out += '\t';
        }
        out += kColumnTitles[i];
    }
    out += kCrLf;
    return out;
}

std::string FormatLogRecord(int number, const LogRecordTexts& fields) {
    // For number 7 this starts "# 7". The 13 leading Tabs plus the closing Tab give the 14 that
    // IsCompleteLogRecord looks for.
    std::string out = "# " + std::to_string(number);
    for (const std::string& field : fields) {
        out += '\t';
        AppendFieldText(out, field);
    }
    out += "\t'";
    out += kCrLf;
    return out;
}

LogRecordTexts LiveLogRecordTexts(const ConsoleState& state, std::string_view afrField) {
    const LiveValues& live = state.live;
    const std::string degree(1, kDegreeSign);
    // The order must follow the LogField indexes, since readers split fields by position.
    return {
        live.RpmText,
        live.LoadText,
        Concat({" ", live.TpsText, "%"}),
        Concat({live.TimingText, degree}),
        live.InjectorText,
        Concat({live.WaterTempText, degree, "c"}),
        Concat({live.AirTempText, degree, "c"}),
        Concat({live.BatteryText, "v"}),
        std::string(afrField),
        state.LogAux1Text,
        state.LogAux2Text,
        live.StatusWord,
        live.SensorFaultText,
    };
}

std::string BuildLogRecord(const ConsoleState& state, int number, std::string_view afrField) {
    return FormatLogRecord(number, LiveLogRecordTexts(state, afrField));
}

bool InsertNoteBlock(std::string& logText, std::string_view note) {
    if (logText.empty() || note.empty()) {
        return false;
    }
    // Inserting at index 0 puts the block above any block already there. A statistics block
    // inserted later therefore lands above the notes.
    logText.insert(0, Concat({"NOTES: ", note, kCrLf, kCrLf}));
    return true;
}

bool InsertStatisticsBlock(std::string& logText, std::string_view block) {
    if (logText.empty()) {
        return false;
    }
    // An empty block is not refused; it still puts one CR LF at the start.
    logText.insert(0, Concat({block, kCrLf}));
    return true;
}

} // namespace kv
