#pragma once
// Plugs the function pages and REFs points into the main window's post-frame steps.

#include "link/console_state.h"
#include "pages/function_page.h"
#include "pages/refs_points.h"

#include <memory>

namespace kv {

class form1;

// Owns the page and REFs state of the main window while its hooks are installed; removing it
// empties the hooks again, so the window never calls into a subsystem that is gone.
class FunctionPages {
  public:
    FunctionPages(form1& window, ConsoleState& state);
    ~FunctionPages();
    FunctionPages(const FunctionPages&) = delete;
    FunctionPages& operator=(const FunctionPages&) = delete;

    RefsPoints& Refs() { return refs_; }
    FunctionPage& Page() { return page_; }

  private:
    form1& window_;
    RefsPoints refs_;
    FunctionPage page_;
};

// Installs the hooks MarkScreenRef, HighlightLiveRef, UpdateFunctionPage, UpdateRefsFromScreen
// and ClearRefsValues. Call before form1.Form_Load, which clears the REFs values.
std::unique_ptr<FunctionPages> InstallFunctionPages(form1& window, ConsoleState& state);

} // namespace kv
