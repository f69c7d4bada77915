// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The function pages and REFs points in the program: their steps after each frame, and the
// REFs values cleared whenever the main window shows its disconnected look.

#include "link/console_state.h"
#include "pages/function_page.h"
#include "pages/page_widgets.h"
#include "pages/refs_points.h"
#include "shell/main_window_access.h"

#include <memory>

namespace kv {

// Owns the page and REFs state of the main window while its steps are registered; removing it
// takes them back, so the window never calls into a feature that is gone.
class FunctionPages {
  public:
    FunctionPages(MainWindowAccess& window, const PageWidgets& widgets, ConsoleState& state);
    FunctionPages(const FunctionPages&) = delete;
    FunctionPages& operator=(const FunctionPages&) = delete;

    RefsPoints& Refs() { return refs_; }
    FunctionPage& Page() { return page_; }

  private:
    RefsPoints refs_;
    FunctionPage page_;
    Registrations registered_;
};

// Call before the main window's Form_Load, which clears the REFs values.
[[nodiscard]] std::unique_ptr<FunctionPages>
InstallFunctionPages(MainWindowAccess& window, const PageWidgets& widgets, ConsoleState& state);

} // namespace kv
