// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/centre_area.h"

#include "ui/adapters/widget_look.h"

#include <array>
#include <initializer_list>

namespace kv {

namespace {

using P = CentrePart;

// One bit per part, by the part's enum value: Gauges gives 1, Grids 2, Graph 4, Help 8 and Refs
// 16.
constexpr unsigned Bit(CentrePart part) {
    return 1U << static_cast<unsigned>(part);
}

// ORs the bits of the listed parts together; Parts({P::Refs, P::Grids}) is 16 | 2 = 18, and an
// empty list gives 0.
constexpr unsigned Parts(std::initializer_list<CentrePart> parts) {
    unsigned bits = 0;
    for (const CentrePart part : parts) {
        bits |= Bit(part);
    }
    return bits;
}

// One row of the view table: the parts a view shows and the parts it hides, each as a bit set.
struct ViewChange {
    CentreView view;
    unsigned show;
    unsigned hide;
};

// What each view shows and hides; a part in neither set stays as it is.
constexpr std::array<ViewChange, 10> kViews{{
    {CentreView::Disconnected, Parts({P::Gauges}), Parts({P::Refs, P::Grids, P::Graph})},
    {CentreView::RefsOnly, Parts({P::Refs}), Parts({P::Grids, P::Graph})},
    {CentreView::HelpOnly, Parts({P::Help, P::Gauges}), Parts({P::Refs, P::Grids, P::Graph})},
    {CentreView::TableOnly, Parts({P::Grids}), Parts({P::Refs})},
    {CentreView::RefsReset, Parts({P::Gauges, P::Refs}), Parts({P::Grids, P::Graph})},
    {CentreView::RefsChart, Parts({P::Refs}), Parts({P::Gauges, P::Grids, P::Graph})},
    {CentreView::LoadChart, Parts({P::Refs}), Parts({P::Gauges, P::Graph})},
    {CentreView::RefsShown, Parts({P::Refs}), 0},
    {CentreView::MatrixTable, Parts({P::Grids, P::Help}), Parts({P::Gauges, P::Graph})},
    {CentreView::MapGraph, Parts({P::Graph}), Parts({P::Gauges, P::Help})},
}};

// Every part, in the order Show walks them to hide and then to show.
constexpr std::array<CentrePart, 5> kAllParts{P::Gauges, P::Grids, P::Graph, P::Help, P::Refs};

} // namespace

CentreArea::CentreArea(const Parts& parts) {
    SetParts(parts);
}

void CentreArea::SetParts(const Parts& parts) {
    gauges_ = parts.gauges;
    grid1_ = parts.grid1;
    grid2_ = parts.grid2;
    graph_ = parts.graph;
    help_ = parts.help;
    refs_ = parts.refs;
    refsTitle_ = parts.refsTitle;
}

// When showing the grids, only the first grid is returned. When hiding them, both grids are
// returned. The REFs panel always goes with its title label.
std::vector<QWidget*> CentreArea::WidgetsOf(CentrePart part, bool showing) const {
    switch (part) {
    case CentrePart::Gauges:
        return {gauges_};
    case CentrePart::Grids:
        // The second grid is shown by the first one's scrolling, never by a view.
        return showing ? std::vector<QWidget*>{grid1_} : std::vector<QWidget*>{grid1_, grid2_};
    case CentrePart::Graph:
        return {graph_};
    case CentrePart::Help:
        return {help_};
    case CentrePart::Refs:
        return {refs_, refsTitle_};
    }
    return {};
}

// Widgets that are null are skipped. That covers a part missing from Parts, and a QPointer whose
// widget has been destroyed.
void CentreArea::SetShown(CentrePart part, bool shown) {
    for (QWidget* widget : WidgetsOf(part, shown)) {
        if (widget != nullptr) {
            widget->setVisible(shown);
        }
    }
}

// Finds the view's row; a view without a row changes nothing. All hides run before all shows. For
// LoadChart, the show set is 16 and the hide set is 1 | 4: the gauges and the graph go, the REFs
// panel appears, and the grids and the help are left untouched.
void CentreArea::Show(CentreView view) {
    for (const ViewChange& change : kViews) {
        if (change.view != view) {
            continue;
        }
        for (const CentrePart part : kAllParts) {
            if ((change.hide & Bit(part)) != 0) {
                SetShown(part, false);
            }
        }
        for (const CentrePart part : kAllParts) {
            if ((change.show & Bit(part)) != 0) {
                SetShown(part, true);
            }
        }
        return;
    }
}

// For the REFs part, only the panel is asked, not its title label.
bool CentreArea::Shows(CentrePart part) const {
    switch (part) {
    case CentrePart::Gauges:
        return IsShown(gauges_);
    case CentrePart::Grids:
        return IsShown(grid1_) || IsShown(grid2_);
    case CentrePart::Graph:
        return IsShown(graph_);
    case CentrePart::Help:
        return IsShown(help_);
    case CentrePart::Refs:
        return IsShown(refs_);
    }
    return false;
}

} // namespace kv
