#include "pages/pages_install.h"

#include "app/form1.h"

namespace kv {

FunctionPages::FunctionPages(form1& window, ConsoleState& state)
    : window_(window), refs_(window, state), page_(window, state, refs_) {
    // The chart draws the previous curve (trace 1) over the current one; thinner, it leaves
    // the current curve showing where the two meet.
    window_.Strip1->setChannelLineWidth(1, 1);
    Form1Hooks& hooks = window_.Hooks();
    hooks.MarkScreenRef = [this] { refs_.MarkScreenRef(); };
    hooks.HighlightLiveRef = [this] { refs_.HighlightLiveRef(); };
    hooks.UpdateFunctionPage = [this] { page_.UpdateFunctionPage(); };
    hooks.UpdateRefsFromScreen = [this] { refs_.UpdateRefsFromScreen(); };
    hooks.ClearRefsValues = [this] { refs_.ClearRefsValues(); };
}

FunctionPages::~FunctionPages() {
    Form1Hooks& hooks = window_.Hooks();
    hooks.MarkScreenRef = nullptr;
    hooks.HighlightLiveRef = nullptr;
    hooks.UpdateFunctionPage = nullptr;
    hooks.UpdateRefsFromScreen = nullptr;
    hooks.ClearRefsValues = nullptr;
}

std::unique_ptr<FunctionPages> InstallFunctionPages(form1& window, ConsoleState& state) {
    return std::make_unique<FunctionPages>(window, state);
}

} // namespace kv
