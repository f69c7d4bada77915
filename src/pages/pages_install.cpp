// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/pages_install.h"

#include "shell/step_places.h"
#include "ui/components/strip_chart.h"

namespace kv {

FunctionPages::FunctionPages(MainWindowAccess& window, const PageWidgets& widgets,
                             ConsoleState& state)
    : refs_(widgets, state, window.Flags()), page_(widgets, window.Centre(), state, refs_) {
    // The chart draws the previous curve (trace 1) over the current one; thinner, it leaves
    // the current curve showing where the two meet.
    widgets.Strip1->setChannelLineWidth(1, 1);

    namespace after = step_place::after_frame;
    StepList& frame = window.Steps().afterEachFrame;
    CentreArea& centre = window.Centre();
    frame.Add(
        after::RefsMarker, "REFs marker", StepFailure::StopsTheRun,
        [this, &centre] {
            // Only while the REFs panel is shown.
            if (centre.Shows(CentrePart::Refs)) {
                refs_.MarkScreenRef();
                refs_.HighlightLiveRef();
            }
        },
        registered_);
    frame.Add(
        after::FunctionPage, "function page", StepFailure::StopsTheRun,
        [this] { page_.UpdateFunctionPage(); }, registered_);
    frame.Add(
        after::RefsValues, "REFs values", StepFailure::StopsTheRun,
        [this] { refs_.UpdateRefsFromScreen(); }, registered_);
    window.Steps().atDisconnectedLook.Add(
        step_place::disconnected::RefsValues, "REFs values cleared", StepFailure::StopsTheRun,
        [this] { refs_.ClearRefsValues(); }, registered_);
}

std::unique_ptr<FunctionPages>
InstallFunctionPages(MainWindowAccess& window, const PageWidgets& widgets, ConsoleState& state) {
    return std::make_unique<FunctionPages>(window, widgets, state);
}

} // namespace kv
