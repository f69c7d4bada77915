// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens the help file with the platform's viewer.

#include <string>

namespace kv {

class HelpViewer {
  public:
    virtual ~HelpViewer() = default;
    // False when no viewer could be started (on Linux xdg-open, from xdg-utils, is missing or
    // knows no program for the file).
    virtual bool openHelpFile(const std::string& path) = 0;
};

// The desktop's default program for the file.
class DesktopHelpViewer : public HelpViewer {
  public:
    bool openHelpFile(const std::string& path) override;
};

} // namespace kv
