// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer of the console: the print dialog, then lines of text at a set font size, then
// the end of the job. One Qt implementation (qt_printer.h) and a fake that records the lines
// (fake_printer.h).

#include <string>
#include <string_view>

namespace kv {

class Printer {
  public:
    virtual ~Printer() = default;

    // Shows the print dialog (no printing to a file where a printer is installed; the copy
    // count is left to the printer driver) and starts a job. False when the user cancelled.
    virtual bool showPrintDialog() = 0;
    // The font size, in points, of the lines printed after it.
    virtual void setFontSize(int points) = 0;
    // One line of Latin-1 text, without its line end.
    virtual void printLine(std::string_view line) = 0;
    // Ends the job and hands it to the printer. False when printing failed.
    virtual bool endDoc() = 0;
};

// The font size the console prints its texts at.
inline constexpr int kPrintFontSize = 10;

// Prints a whole text the way the map and logger windows print theirs: the dialog, one empty
// line, the font size set to 10, every line of `text` (lines end with CR LF, a lone CR or a lone
// LF), the end of the job. False when the dialog was cancelled or printing failed: the caller
// beeps.
bool PrintWholeText(Printer& printer, std::string_view text);

} // namespace kv
