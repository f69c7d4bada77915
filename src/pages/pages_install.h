#pragma once
// Plugs the function pages and REFs points into the main window's post-frame steps.

#include "app/main_window_access.h"
#include "link/console_state.h"
#include "pages/function_page.h"
#include "pages/page_widgets.h"
#include "pages/refs_points.h"

#include <memory>

namespace kv {

// Owns the page and REFs state of the main window while its hooks are installed; removing it
// empties the hooks again, so the window never calls into a subsystem that is gone.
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
    HookSet hooks_;
};

// Installs the hooks MarkScreenRef, HighlightLiveRef, UpdateFunctionPage, UpdateRefsFromScreen
// and ClearRefsValues. Call before the main window's Form_Load, which clears the REFs values.
[[nodiscard]] std::unique_ptr<FunctionPages>
InstallFunctionPages(MainWindowAccess& window, const PageWidgets& widgets, ConsoleState& state);

} // namespace kv
