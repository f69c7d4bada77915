// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer on Qt Print Support. The lines of a job are collected and laid out on pages at
// the end of the job, each at the font size it was printed with; a line wider than the page
// wraps. Where the machine has no printer installed at all, the dialog offers printing to a
// PDF file instead, so Print still produces something.

#include "ui/adapters/printer.h"

#include <memory>
#include <string>
#include <vector>

class QPrinter;

namespace kv {

class QtPrinter : public Printer {
  public:
    QtPrinter();
    // For tests and the benchmark: every job goes to the PDF file `pdfPath` without a dialog.
    explicit QtPrinter(std::string pdfPath);
    ~QtPrinter() override;

    bool showPrintDialog() override;
    void setFontSize(int points) override;
    void printLine(std::string_view line) override;
    bool endDoc() override;

  private:
    struct Line {
        std::string text;
        int fontSize;
    };

    void StartJob();

    std::string pdfPath_;
    std::unique_ptr<QPrinter> printer_;
    std::vector<Line> lines_;
    int fontSize_ = 0;
};

} // namespace kv
