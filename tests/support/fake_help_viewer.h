// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A help viewer for tests: records the files it is asked to open, and can be told that no
// viewer can be started.

#include "ui/adapters/help_viewer.h"

#include <string>

namespace kv {

class FakeHelpViewer : public HelpViewer {
  public:
    bool openHelpFile(const std::string& path) override {
        opened_ = path;
        ++count_;
        return starts_;
    }
    const std::string& opened() const { return opened_; }
    int count() const { return count_; }
    // From now on every attempt fails, as on a system without a viewer.
    void failToStart() { starts_ = false; }

  private:
    std::string opened_;
    int count_ = 0;
    bool starts_ = true;
};

} // namespace kv
