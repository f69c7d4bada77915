// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A printer for tests: records the dialogs shown and every line printed with its font size.
// A test can make the next dialog be cancelled or the next job fail.

#include "ui/adapters/printer.h"

#include <string>
#include <vector>

namespace kv {

class FakePrinter : public Printer {
  public:
    struct Line {
        std::string text;
        int fontSize = 0; // 0: the printer's own size, none set yet
        bool operator==(const Line&) const = default;
    };

    bool showPrintDialog() override {
        ++dialogs_;
        pending_.clear();
        fontSize_ = 0;
        if (cancelNext_) {
            cancelNext_ = false;
            return false;
        }
        inJob_ = true;
        return true;
    }
    void setFontSize(int points) override { fontSize_ = points; }
    void printLine(std::string_view line) override {
        pending_.push_back({std::string(line), fontSize_});
    }
    bool endDoc() override {
        const bool ok = inJob_ && !failNext_;
        inJob_ = false;
        failNext_ = false;
        if (ok) {
            printed_.push_back(std::move(pending_));
        }
        pending_.clear();
        return ok;
    }

    void cancelNextDialog() { cancelNext_ = true; }
    void failNextJob() { failNext_ = true; }

    int dialogsShown() const { return dialogs_; }
    // The lines of every job that reached the printer, one entry per job.
    const std::vector<std::vector<Line>>& jobs() const { return printed_; }
    // Forgets the dialogs shown and the jobs printed, so a long run does not keep them all.
    void clearRecords() {
        dialogs_ = 0;
        printed_.clear();
    }

  private:
    int dialogs_ = 0;
    int fontSize_ = 0;
    bool inJob_ = false;
    bool cancelNext_ = false;
    bool failNext_ = false;
    std::vector<Line> pending_;
    std::vector<std::vector<Line>> printed_;
};

} // namespace kv
