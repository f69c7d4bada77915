#include "pages/pages_install.h"

#include "ui/components/strip_chart.h"

namespace kv {

FunctionPages::FunctionPages(MainWindowAccess& window, const PageWidgets& widgets,
                             ConsoleState& state)
    : refs_(widgets, state), page_(widgets, state, refs_), hooks_(window.Hooks()) {
    // The chart draws the previous curve (trace 1) over the current one; thinner, it leaves
    // the current curve showing where the two meet.
    widgets.Strip1->setChannelLineWidth(1, 1);
    hooks_.Set(&MainWindowHooks::MarkScreenRef, [this] { refs_.MarkScreenRef(); });
    hooks_.Set(&MainWindowHooks::HighlightLiveRef, [this] { refs_.HighlightLiveRef(); });
    hooks_.Set(&MainWindowHooks::UpdateFunctionPage, [this] { page_.UpdateFunctionPage(); });
    hooks_.Set(&MainWindowHooks::UpdateRefsFromScreen, [this] { refs_.UpdateRefsFromScreen(); });
    hooks_.Set(&MainWindowHooks::ClearRefsValues, [this] { refs_.ClearRefsValues(); });
}

std::unique_ptr<FunctionPages>
InstallFunctionPages(MainWindowAccess& window, const PageWidgets& widgets, ConsoleState& state) {
    return std::make_unique<FunctionPages>(window, widgets, state);
}

} // namespace kv
