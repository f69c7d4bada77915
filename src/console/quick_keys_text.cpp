// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/quick_keys_text.h"

#include "core/text.h"

namespace kv {

// Builds the whole quick-keys help box as one string; JoinCrLf puts CR LF between the entries and,
// with the trailing flag, after the last entry as well.
std::string QuickKeysText() {
    // Each empty entry becomes a blank line that separates the groups of keys. Because the text is
    // trailing-terminated, the final "\t   " entry also ends in CR LF, so the box text always
    // finishes with a line break.
    return JoinCrLf(
        {
            "- Programmer Navigation Keys -",
            "\t  ARROW KEYS   - Scroll between FUNCTION & REFs points ",
            "\t  (P) OR (M)   - Switches between VIEW & PROG modes",
            "\t  (PgUP) & (PgDn)  - Scroll between pages while in PROG mode",
            "\t  (R) - REC Data to LOGGER(ON/OFF)    (Caps Lock) - Display AFR(ON/OFF)",
            "",
            "- Short Cut PROG Keys -",
            "\t  (SHIFT)- Clear Capture points  (Del)- Clear program cell",
            "\t  (+)- Fast PROG Increment  (-)  Fast PROG Decrement",
            "\t  (INS)- Insert Current Data point for Copying ",
            "\t  (C)- COPY Data to current REFs point ",
            "\t  (HOME)- Main Start up Screen ",
            "\t  (F)- Fuel Function    (I)- IGN function ",
            "\t  (E)- ECU setup page   (L)- Load Fuel   (G) Show 3D Graph",
            "\t  (T)- Load Fuel Tables (O)- Option page (X)- Aux page",
            "\t  (D)- Data pages       (A)- Accel pumps (S)- Setup page",
            "",
            "- Function keys -",
            "\t  (F1) to (F6) - Connect to Korvadyne E.C.U. via COM #1 to #6",
            "\t       (F7)    - Disconnect Korvadyne E.C.U. ",
            "",
            "\t  (Ctrl + F4)  - EXIT Program   ",
            "\t   ",
        },
        true);
}

} // namespace kv
