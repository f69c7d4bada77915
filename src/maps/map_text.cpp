// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/map_text.h"

#include "core/text.h"
#include "core/user_text_file.h"
#include "logging/log_file.h"

namespace kv {

std::string MapTextWithHeader(const DateTime& now, std::string_view dump) {
    std::string text = "Korvadyne RQ Maps - \t";
    text += FormatDateTime(now, "hh:mm:ss am/pm   dddd, mmmm d, yyyy");
    text += kCrLf;
    text += kCrLf;
    text += dump;
    return text;
}

std::string MapTextWithNote(std::string_view note, std::string_view text) {
    std::string noted = "NOTES: ";
    noted += note;
    noted += kCrLf;
    noted += kCrLf;
    noted += text;
    return noted;
}

std::string MapFileCaption(std::string_view fileName) {
    std::string caption = kMapsCaption;
    caption += "  - ";
    caption += fileName;
    return caption;
}

void WriteMapFile(const std::filesystem::path& path, std::string_view text) {
    // A map file keeps the same byte rules as a log file: the text and one CR LF.
    WriteLogFile(path, text);
}

std::string ReadMapFile(const std::filesystem::path& path) {
    return LogTextFromFileBytes(ReadUserTextFile(path));
}

} // namespace kv
