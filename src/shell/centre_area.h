// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The centre of the main window: the gauge frame, the two matrix grids, the map graph, the help
// text and the REFs panel share it. The main window owns it; a feature asks for what the centre
// shows (a CentreView) instead of showing and hiding the others' frames. Each view says which
// parts it shows, which it hides and which it leaves as they are: a grid the user opened stays
// over a load page, the gauges stay under a REFs panel.

#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <vector>

namespace kv {

enum class CentrePart {
    Gauges, // Frame1, the gauge frame
    Grids,  // TABLE_LOAD1 (shown) and TABLE_LOAD2 (hidden with it)
    Graph,  // MSChart1, the map graph
    Help,   // HELP_Label1
    Refs,   // REFs_Frame with its title Label_Ref
};

enum class CentreView {
    Disconnected, // the gauges alone: at load and in the disconnected look
    RefsOnly,     // a page with REFs points: the REFs panel over whatever frame is shown
    HelpOnly,     // a page without points: the gauges and the help text
    TableOnly,    // a page that is the main map: the first grid, no REFs panel
    RefsReset,    // the REFs panel laid out afresh over the gauges
    RefsChart,    // a REFs chart over RPM, temperature or boost: the REFs panel alone
    LoadChart,    // a REFs chart over load: the REFs panel, and a grid the user opened stays
    RefsShown,    // the REFs panel shown, nothing else touched
    MatrixTable,  // the tables read from the ECU: the first grid with the help text
    MapGraph,     // the map graph in place of the gauges and the help text
};

class CentreArea {
  public:
    // The parts, as the main window built them. Any may be null in a test that lacks it.
    struct Parts {
        QWidget* gauges = nullptr;
        QWidget* grid1 = nullptr;
        QWidget* grid2 = nullptr;
        QWidget* graph = nullptr;
        QWidget* help = nullptr;
        QWidget* refs = nullptr;
        QWidget* refsTitle = nullptr;
    };

    CentreArea() = default;
    explicit CentreArea(const Parts& parts);
    void SetParts(const Parts& parts);

    void Show(CentreView view);
    // True while the part is shown (for the grids: either grid).
    bool Shows(CentrePart part) const;

  private:
    std::vector<QWidget*> WidgetsOf(CentrePart part, bool showing) const;
    void SetShown(CentrePart part, bool shown);

    QPointer<QWidget> gauges_, grid1_, grid2_, graph_, help_, refs_, refsTitle_;
};

} // namespace kv
