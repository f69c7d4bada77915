// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/drive_recording_reader.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace kv {

namespace {

// Pairs each mark kind with the word written after "mark ". FormatDriveMark looks the word up by
// kind, and ParseMark looks the kind up by word. A kind left out of the table would be written
// with no name and could not be read back.
struct MarkName {
    DriveMarkKind kind;
    std::string_view name;
};

// ParseMark tries these in order and matches by prefix. Its space check after the name keeps one
// name from matching a longer word, so the order of entries does not change the result.
constexpr std::array<MarkName, 12> kMarkNames{{
    {DriveMarkKind::LogStart, "log-start"},
    {DriveMarkKind::LogRecord, "log-record"},
    {DriveMarkKind::LogStop, "log-stop"},
    {DriveMarkKind::LogClear, "log-clear"},
    {DriveMarkKind::LogText, "log-text"},
    {DriveMarkKind::LogSaved, "log-saved"},
    {DriveMarkKind::QuickStart, "quick-start"},
    {DriveMarkKind::QuickRecord, "quick-record"},
    {DriveMarkKind::QuickStop, "quick-stop"},
    {DriveMarkKind::Exit, "exit"},
    {DriveMarkKind::Recovered, "recovered"},
    {DriveMarkKind::Declined, "declined"},
}};

// Holds its trailing space, so ParseDriveComment can cut it by its size and the mark's name starts
// right after.
constexpr std::string_view kMarkWord = "mark ";

// Beyond any real recording (some 30 years): a line with a later time is damaged.
constexpr std::int64_t kLatestMs = 1'000'000'000'000;

// Marks whose arg is a text of the log (escaped as link bytes).
bool CarriesTitleBlock(DriveMarkKind kind) {
    // FormatDriveMark always writes a space and the escaped arg for these kinds, even when the arg
    // is empty. ParseMark reads that arg back through the link line parser.
    return kind == DriveMarkKind::LogStart || kind == DriveMarkKind::QuickStart ||
           kind == DriveMarkKind::LogText;
}

// These kinds take a decimal number. ParseMark rejects any text after it and any number above
// 1,000,000.
bool CarriesNumber(DriveMarkKind kind) {
    return kind == DriveMarkKind::LogRecord || kind == DriveMarkKind::QuickRecord;
}

// The leading decimal number of `text` and the rest after it; nothing when there is none.
std::optional<std::int64_t> TakeNumber(std::string_view& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A leading '-' parses but fails value < 0. Digits beyond int64 give result_out_of_range. An
    // empty text or a non-digit start leaves end at the start. Each of these gives nothing and
    // leaves `text` unchanged.
    if (error != std::errc() || end == text.data() || value < 0) {
        return std::nullopt;
    }
    // For example, "250 mark exit" leaves " mark exit", with the separating space still in front.
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// `text` is what follows "mark ". It finds the name, then reads the arg the way that kind needs
// it. An unknown name or a wrong arg gives nothing, so the line is not taken as a mark.
std::optional<DriveEntry> ParseMark(std::string_view text, std::int64_t ms) {
    for (const MarkName& mark : kMarkNames) {
        if (!text.starts_with(mark.name)) {
            continue;
        }
        std::string_view rest = text.substr(mark.name.size());
        // For example, "log-stopped" starts with "log-stop" but is followed by 'p', so it is not
        // taken as log-stop.
        if (!rest.empty() && rest.front() != ' ') {
            continue; // a longer name
        }
        DriveEntry entry;
        entry.kind = DriveEntry::Kind::Mark;
        entry.ms = ms;
        entry.mark = mark.kind;
        // Only one space is cut. "log-stop" followed by two spaces leaves " ", which the last
        // branch rejects.
        if (!rest.empty()) {
            rest.remove_prefix(1);
        }
        if (CarriesNumber(mark.kind)) {
            const auto number = TakeNumber(rest);
            // The number must fill the rest, and the limit keeps the cast to int in range.
            // "log-record 12" gives 12. "log-record 12x" and a bare "log-record" give nothing.
            if (!number || !rest.empty() || *number > 1'000'000) {
                return std::nullopt;
            }
            entry.number = static_cast<int>(*number);
        } else if (CarriesTitleBlock(mark.kind)) {
            // The title block was escaped as link bytes: read it back through a chunk line.
            const LinkRecordingLine chunk = ParseLinkRecordingLine("0 rx " + std::string(rest));
            if (chunk.kind != LinkRecordingLine::Kind::Chunk) {
                return std::nullopt;
            }
            entry.bytes = chunk.bytes;
        } else if (!rest.empty()) {
            return std::nullopt;
        }
        return entry;
    }
    return std::nullopt;
}

} // namespace

// Writes "mark " and the kind's name. A title-block kind always gets a space and the escaped arg,
// so ParseMark can unescape it. Any other arg is written raw, which ParseMark accepts only as the
// number of a record kind.
std::string FormatDriveMark(DriveMarkKind kind, std::string_view arg) {
    std::string text(kMarkWord);
    for (const MarkName& mark : kMarkNames) {
        if (mark.kind == kind) {
            text += mark.name;
        }
    }
    if (CarriesTitleBlock(kind)) {
        text += ' ';
        text += EscapeLinkBytes(arg);
    } else if (!arg.empty()) {
        text += ' ';
        text += arg;
    }
    return text;
}

// Takes "# <ms> <rest>", with a CR before the LF allowed. For example, "# 1500 port closed\r"
// gives PortClosed at 1500. The time is the line's own; ReadDriveRecording shifts it by the
// session's offset.
std::optional<DriveEntry> ParseDriveComment(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (!line.starts_with("# ")) {
        return std::nullopt;
    }
    std::string_view rest = line.substr(2);
    const auto ms = TakeNumber(rest);
    // Exactly one space must follow the time, so "# 1500mark exit" is not a drive comment.
    if (!ms || !rest.starts_with(' ')) {
        return std::nullopt;
    }
    rest.remove_prefix(1);
    if (rest.starts_with(kMarkWord)) {
        return ParseMark(rest.substr(kMarkWord.size()), *ms);
    }
    DriveEntry entry;
    entry.ms = *ms;
    if (rest == "port closed") {
        entry.kind = DriveEntry::Kind::PortClosed;
        return entry;
    }
    // Any text may stand between "port " and " opened", as in "port COM3 opened". A line ending
    // "not opened" also ends in " opened", so it is excluded here by name.
    if (rest.starts_with("port ") && rest.ends_with(" opened") && !rest.ends_with("not opened")) {
        entry.kind = DriveEntry::Kind::PortOpened;
        return entry;
    }
    return std::nullopt;
}

// Splits the text at LF and classifies each line with ParseLinkRecordingLine. Chunks, drive
// comments and session starts become entries whose times never fall, carried across sessions by
// `offset` and `last`.
DriveRecordingRead ReadDriveRecording(std::string_view text) {
    DriveRecordingRead read;
    std::int64_t offset = 0; // where the current session's times start
    std::int64_t last = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            read.tornEnd = true; // cut off in the middle of writing it
            break;
        }
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        const LinkRecordingLine parsed = ParseLinkRecordingLine(line);
        switch (parsed.kind) {
        case LinkRecordingLine::Kind::Blank:
            break;
        case LinkRecordingLine::Kind::Invalid:
            ++read.damagedLines;
            break;
        // Times restart at 0 in each session. If the first session ended at 5000 ms, a later chunk
        // at 200 ms lands at 5200.
        case LinkRecordingLine::Kind::SessionStart: {
            offset = last; // lines before it, damaged or of an earlier session, come first
            DriveEntry entry;
            entry.kind = DriveEntry::Kind::SessionStart;
            entry.ms = offset;
            read.entries.push_back(std::move(entry));
            break;
        }
        case LinkRecordingLine::Kind::Comment:
            // A comment that holds no mark or port note is skipped without being counted. A
            // too-late time is checked before the offset is added.
            if (auto entry = ParseDriveComment(line); entry && entry->ms > kLatestMs) {
                ++read.damagedLines;
            } else if (entry) {
                // For example, with last 900, offset 0 and a line at 700, the entry gets 900,
                // keeping the entries in order.
                entry->ms = std::max(last, offset + entry->ms);
                last = entry->ms;
                read.entries.push_back(std::move(*entry));
            }
            break;
        case LinkRecordingLine::Kind::Chunk: {
            if (parsed.ms > kLatestMs) {
                ++read.damagedLines;
                break;
            }
            DriveEntry entry;
            entry.kind = parsed.direction == LinkDirection::Received ? DriveEntry::Kind::Received
                                                                     : DriveEntry::Kind::Sent;
            // Times never run backwards, whatever a damaged file says.
            entry.ms = std::max(last, offset + parsed.ms);
            last = entry.ms;
            entry.bytes = parsed.bytes;
            read.entries.push_back(std::move(entry));
            break;
        }
        }
    }
    // Stays 0 for an empty text. A SessionStart entry takes `last` as its time, so it never moves
    // the end.
    read.endMs = last;
    return read;
}

} // namespace kv
