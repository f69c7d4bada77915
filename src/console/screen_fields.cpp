// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/screen_fields.h"

#include "core/text.h"

namespace kv {

ScreenLines TakeScreenFields(std::string_view frame, LiveValues& live) {
    // The receiver passes only complete frames, so every position up to 36 exists.
    CharCodeAt(frame, 36);
    live.EcuType = Mid(frame, 1, 1);
    live.ScreenRef = CharCodeAt(frame, 2) - 47;
    live.ScreenPage = CharCodeAt(frame, 3) - 47;

    ScreenLines lines{Mid(frame, 5, 16), Mid(frame, 21, 9), Mid(frame, 30, 7)};
    live.ScreenLine1 = lines.line1;
    live.ScreenLine2 = lines.line2;
    live.ScreenModeTag = Mid(frame, 26, 3);
    live.ScreenEditMark = Mid(frame, 15, 1);
    live.FunctionName = Mid(frame, 5, 5);
    live.ScreenCellValue = Mid(frame, 16, 5);
    return lines;
}

} // namespace kv
