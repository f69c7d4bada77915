// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/link_help_texts.h"

#include "core/text.h"

namespace kv {

// Each string becomes one line of the help label, joined with CR-LF.
std::string ConnectedNavigationHelp() {
    return JoinCrLf({
        "- Programmer Navigation Keys -",
        "   ARROW KEYS   - Scroll between FUNCTION & REFs points ",
        "   (P) OR (M)   - Switches between VIEW & PROG modes",
        "   (PgUP) & (PgDn)  - Scroll between pages while in PROG mode",
        "   (R) - REC Data To LOGGER on/off   (Caps Lock) - Display AFR",
    });
}

std::string ConnectedShortCutHelp() {
    // This text passes true to JoinCrLf, where the other two use its default.
    return JoinCrLf(
        {
            "- Short Cut PROG Keys -",
            "   (SPACE)- Capture current REF point (Del)- Clear current cell",
            "   (+) or (>) - Fast PROG Increment  (-) or (<) -  Fast Decrement",
            "   (INS)- Insert current Data point for Copying ",
            "   (C)- COPY Data to Current REFs point (Home)- Main Screen",
        },
        true);
}

// The empty string gives a blank line between the port keys and the exit key.
std::string DisconnectedHelp() {
    return JoinCrLf({
        "- Function keys -",
        "  (F1) to (F6) - Connect to Korvadyne E.C.U. via COM #1 to #6",
        "       (F7)    - Disconnect Korvadyne E.C.U. ",
        "",
        "  (Ctrl + F4)  - EXIT Program",
    });
}

} // namespace kv
