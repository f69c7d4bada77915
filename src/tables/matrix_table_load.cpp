// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/matrix_table_load.h"

#include "core/scoped_flag.h"
#include "formats/axis_labels.h"
#include "tables/map_dump_request.h"
#include "tables/matrix_dump.h"
#include "tables/matrix_grid_widgets.h"
#include "tables/matrix_grids.h"
#include "ui/adapters/widget_look.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/look.h"

#include <QPlainTextEdit>
#include <stdexcept>

namespace kv {

namespace {

constexpr int kRows = 16;
constexpr int kColumns = 16;
constexpr int kLeftHeaderColumn = 0;
constexpr int kRightHeaderColumn = 17;

// Once the request is out, a step that fails is skipped and the load goes on with the next,
// so the grids get as much of the table as there is.
template <class Step> void SkipOnFailure(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

} // namespace

MatrixTableLoad::MatrixTableLoad(MainWindowAccess& window, MapDumpWait& wait,
                                 const MatrixGridWidgets& widgets, ConsoleState& state,
                                 MatrixGrids& grids, Sound& sound)
    : window_(window), wait_(wait), widgets_(widgets), state_(state), grids_(grids), sound_(sound) {
}

void MatrixTableLoad::LoadMatrixTable() {
    if (window_.ExitBegun()) {
        return; // the program is ending: a key or menu event still on its way does nothing
    }
    // A load started while a request waits (T, or the menu item, during this load's own wait or
    // another window's) would send another "z" and leave a late dump behind: it is refused.
    if (loading_ || wait_.Waiting()) {
        sound_.beep();
        return;
    }
    const ScopedFlag loading(loading_);

    window_.Centre().Show(CentreView::MatrixTable);
    state_.grid.PrevLiveCell = {}; // the next grid step paints the live cell afresh

    // Without a dump (no answer, the link closed, the port closed) the cells are filled from
    // the empty text.
    RequestMapDump(state_, window_, wait_, kMatrixTableRequest, [this](MapDumpOutcome) {
        SkipOnFailure(
            [&] { BuildLoadAxisLabels(state_.page, state_.live.StatusE, state_.live.PageLetter); });
        const std::string dump = state_.receiver.MapDumpText;
        SkipOnFailure([&] { FillHeaders(); });
        FillCells(dump);
        // The frames handled during the wait have painted the live and cursor cells already,
        // and the fill has just made them white again: forget them, so the next frame marks
        // them.
        state_.grid.PrevLiveCell = {};
        state_.grid.PrevCursorCell = {};
    });
}

void MatrixTableLoad::FillHeaders() {
    for (int j = 1; j <= kColumns; ++j) {
        SetCaption(widgets_.COL0(j),
                   state_.page.LoadAxisLabels.at(static_cast<std::size_t>(j - 1)));
    }
    const int statusE = state_.live.StatusE;
    for (int row = 1; row <= kRows; ++row) {
        grids_.SetCellText(row, kLeftHeaderColumn, RowHeaderCaption(statusE, row, false));
        grids_.SetCellText(row, kRightHeaderColumn, RowHeaderCaption(statusE, row, true));
    }
}

void MatrixTableLoad::FillCells(const std::string& dump) {
    for (int k = 1; k <= kMatrixCells; ++k) {
        SkipOnFailure([&] {
            const CellPosition cell = DumpCellPosition(k);
            const std::string text = DumpCellText(dump, k);
            grids_.SetCellColour(cell, CellColour::White);
            grids_.SetCellText(cell, text);
        });
    }
}

} // namespace kv
