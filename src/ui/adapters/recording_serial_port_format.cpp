// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/recording_serial_port_format.h"

#include <charconv>

namespace kv {

namespace {

constexpr std::string_view kReceivedTag = "rx";
constexpr std::string_view kSentTag = "tx";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// These are the printable ASCII bytes from the blank to "~", less the backslash, which has to be
// doubled.
bool StandsForItself(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x7E && byte != '\\';
}

// Lower-case digits are accepted too, though EscapeLinkBytes writes only upper case. -1 marks any
// other character.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

LinkRecordingLine Invalid(std::string error) {
    LinkRecordingLine line;
    line.kind = LinkRecordingLine::Kind::Invalid;
    line.error = std::move(error);
    return line;
}

// Undoes EscapeLinkBytes; false for a text it could not have written.
bool UnescapeLinkBytes(std::string_view text, std::string& bytes, std::string& error) {
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c != '\\') {
            // A raw control or non-ASCII byte is refused. A blank passes anywhere, even at the end
            // where the writer escapes it.
            if (!StandsForItself(c)) {
                error = "byte " + std::to_string(c) + " must be written \\xHH";
                return false;
            }
            bytes += text[i];
        } else if (text.substr(i + 1, 1) == "\\") {
            bytes += '\\';
            ++i;
        } else if (text.substr(i + 1, 1) == "x" && i + 3 < text.size() &&
                   HexValue(text[i + 2]) >= 0 && HexValue(text[i + 3]) >= 0) {
            bytes += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
            i += 3;
        } else {
            error = "\"\\\" must be followed by \"\\\" or \"x\" and two hex digits";
            return false;
        }
    }
    return true;
}

} // namespace

std::string EscapeLinkBytes(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Only a blank in last place is escaped, so "a b " becomes "a b\x20".
        const bool trailingBlank = byte == ' ' && i + 1 == bytes.size();
        if (byte == '\\') {
            text += "\\\\";
        } else if (StandsForItself(byte) && !trailingBlank) {
            text += bytes[i];
        } else {
            text += "\\x";
            // The high nibble is written first, then the low one: byte 0x0D becomes "\x0D".
            text += kHexDigits[byte >> 4];
            text += kHexDigits[byte & 0x0F];
        }
    }
    return text;
}

std::string FormatLinkChunkLine(std::int64_t ms, LinkDirection direction, std::string_view bytes) {
    std::string line = std::to_string(ms);
    line += ' ';
    line += direction == LinkDirection::Received ? kReceivedTag : kSentTag;
    // An empty chunk writes no blank after the tag ("12 tx"), and the parser reads that back as a
    // chunk with no bytes.
    if (!bytes.empty()) {
        line += ' ';
        line += EscapeLinkBytes(bytes);
    }
    line += '\n';
    return line;
}

std::string FormatLinkSessionLine(std::string_view started) {
    std::string line(kLinkRecordingSessionMark);
    line += ", started ";
    line += started;
    line += '\n';
    return line;
}

LinkRecordingLine ParseLinkRecordingLine(std::string_view text) {
    // One CR is stripped, so files saved with CRLF line ends parse the same way.
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    LinkRecordingLine line;
    if (text.empty()) {
        return line;
    }
    // Any "#" line is a comment. Only one that starts with the whole session mark begins a
    // session, so the recorder's "# <ms> note" lines stay plain comments.
    if (text.front() == '#') {
        line.kind = text.starts_with(kLinkRecordingSessionMark)
                        ? LinkRecordingLine::Kind::SessionStart
                        : LinkRecordingLine::Kind::Comment;
        return line;
    }
    const char* end = text.data() + text.size();
    // from_chars accepts a leading minus, which the ms < 0 test then rejects. A number too large
    // for int64 sets the error, so that line is invalid too.
    const auto [afterMs, error] = std::from_chars(text.data(), end, line.ms);
    if (error != std::errc() || afterMs == text.data() || line.ms < 0) {
        return Invalid("a line starts with its time in milliseconds");
    }
    std::string_view rest = text.substr(static_cast<std::size_t>(afterMs - text.data()));
    // The blank is checked together with the tag, so "12rx" is invalid.
    if (rest.starts_with(" rx")) {
        line.direction = LinkDirection::Received;
    } else if (rest.starts_with(" tx")) {
        line.direction = LinkDirection::Sent;
    } else {
        return Invalid("the time is followed by \" rx\" or \" tx\"");
    }
    // All three characters are dropped at once. "12 rxy" then fails the blank test below.
    rest.remove_prefix(3);
    if (!rest.empty()) {
        if (rest.front() != ' ') {
            return Invalid("the direction is followed by one blank and the bytes");
        }
        rest.remove_prefix(1);
    }
    std::string problem;
    if (!UnescapeLinkBytes(rest, line.bytes, problem)) {
        return Invalid(problem);
    }
    // The kind is set only after the bytes parse, so a failed line never leaves behind a Chunk
    // with partial bytes.
    line.kind = LinkRecordingLine::Kind::Chunk;
    return line;
}

} // namespace kv
