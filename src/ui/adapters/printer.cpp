// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/printer.h"

namespace kv {

namespace {

// Calls `print` for every line of `text`; CR LF, a lone CR and a lone LF each end a line.
template <typename PrintLine> void ForEachLine(std::string_view text, PrintLine print) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            continue;
        }
        print(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    print(text.substr(start));
}

} // namespace

bool PrintWholeText(Printer& printer, std::string_view text) {
    if (!printer.showPrintDialog()) {
        return false;
    }
    printer.printLine({});
    printer.setFontSize(kPrintFontSize);
    ForEachLine(text, [&printer](std::string_view line) { printer.printLine(line); });
    return printer.endDoc();
}

} // namespace kv
