// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/refs_points.h"

#include "core/numeric.h"
#include "pages/refs_panel.h"
#include "ui/adapters/widget_look.h"
#include "ui/components/strip_chart.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/look.h"

#include <array>

namespace kv {

namespace {

// Taken from the panel, so the loops below cover the same 16 points the panel builds.
constexpr int kPoints = RefsPanel::kPoints;
constexpr std::string_view kMarker = ">";
constexpr std::string_view kProgrammingTag = " PG";

void ShowMarker(QLabel* marker) {
    SetCaption(marker, std::string(kMarker));
    marker->setFrameShape(QFrame::Box);
    marker->setLineWidth(1);
    SetBackColour(marker, look::kYellow);
}

// Switching background filling off stops the yellow set by ShowMarker from painting, without
// resetting the colour itself.
void HideMarker(QLabel* marker) {
    SetCaption(marker, "");
    marker->setFrameShape(QFrame::NoFrame);
    marker->setAutoFillBackground(false);
}

// Reads the number shown in a value label.
double CaptionNumber(const QLabel* label) {
    return NumericValue(Caption(label));
}

} // namespace

RefsPoints::RefsPoints(const PageWidgets& widgets, ConsoleState& state, const WindowFlags& flags)
    : widgets_(widgets), state_(state), flags_(flags) {}

QLabel* RefsPoints::REFS(int index) const {
    return widgets_.REFs_Frame->REFS(index);
}

QLabel* RefsPoints::current(int index) const {
    return widgets_.REFs_Frame->current(index);
}

// Chooses how this call treats the chart. Decimal clears it and plots two traces; the other
// plotted formats clear it and plot one; Raw6 leaves the chart untouched.
void RefsPoints::ShowRefs(RefsFormat format) {
    StripChart& chart = *widgets_.Strip1;
    const bool plots = RefsFormatPlots(format);
    const bool decimal = format == RefsFormat::Decimal;
    if (plots) {
        chart.clear();
    }
    const std::string& text = state_.receiver.RefsOutputText;
    const std::size_t width = RefsFieldWidth(format);
    for (int i = 1; i <= kPoints; ++i) {
        QLabel* label = REFS(i);
        // The curve a load page showed before stays on the chart as the second trace.
        const double previous = decimal && PreviousCurveValid ? CaptionNumber(label) : 0;
        const std::string caption = RefsCaption(format, RefsField(text, width, i));
        SetCaption(label, caption);
        if (decimal) {
            // Trace 0 gets the new value and trace 1 the old one, which the chart draws thinner
            // and on top.
            const std::array<double, 2> sample{NumericValue(caption), previous};
            chart.addSample(sample);
        } else if (plots) {
            chart.addValue(0, NumericValue(caption));
        }
    }
    // A Decimal run marks its captions as the previous curve for the next Decimal run; other
    // plotted formats discard it; Raw6 leaves the flag as it was.
    if (decimal) {
        PreviousCurveValid = true;
        chart.setCaption(kRefsPreviousValueSlot, Latin1(PreviousChartTitle));
    } else if (plots) {
        PreviousCurveValid = false;
    }
}

// A ScreenRef of 0 marks the spare marker at the panel's right end. The marker is redrawn only if
// it does not already show ">".
void RefsPoints::MarkScreenRef() {
    const int screenRef = state_.live.ScreenRef;
    QLabel* marker = current(screenRef);
    if (Caption(marker) != kMarker) {
        ShowMarker(marker);
    }
    for (int i = 1; i <= kPoints; ++i) {
        // Only markers with text are hidden, so a steady frame touches no labels.
        if (i != screenRef && !current(i)->text().isEmpty()) {
            HideMarker(current(i));
        }
    }
}

void RefsPoints::HighlightLiveRef() {
    const int liveRef = state_.live.LiveRef;
    QLabel* live = REFS(liveRef);
    // Recorded here, and UpdateRefsFromScreen uses it to decide whether the screen's value may be
    // copied into the live label.
    RefsEditMode = state_.live.ScreenModeTag == kProgrammingTag;
    SetBackColour(live, RefsEditMode ? look::kRed : look::kBlue);
    SetForeColour(live, look::kWhite);
    for (int i = 1; i <= kPoints; ++i) {
        // Only labels not already white are repainted, so the previous live label returns to white
        // on blue and the rest stay untouched.
        if (i != liveRef && BackColour(REFS(i)) != look::kWhite) {
            SetBackColour(REFS(i), look::kWhite);
            SetForeColour(REFS(i), look::kBlue);
        }
    }
    // The cursor follows the live point unless the chart is held, and the handler runs only when
    // the position actually changes.
    if (!flags_.ChartHeld && widgets_.Strip1->cursor() != liveRef) {
        RunCursorHandlerAt(liveRef);
    }
}

void RefsPoints::UpdateRefsFromScreen() {
    const LiveValues& live = state_.live;
    QLabel* label = REFS(live.LiveRef);
    const double onScreen = NumericValue(live.ScreenCellValue);
    // Returns when the screen already matches the label or when not programming. Comparing the
    // numbers, not the text, ignores a difference that is only formatting.
    if (onScreen == CaptionNumber(label) || !RefsEditMode) {
        return;
    }
    const auto edited = EditedRefsCaption(live.PageLetter, live.ScreenCellValue);
    if (!edited) {
        return;
    }
    // The label is changed before replotting, so the curve includes the edited point.
    SetCaption(label, *edited);
    PlotRefsCurve();
}

// Replots one trace from the value labels' current captions, then moves the cursor back to the
// live point because clear() has run.
void RefsPoints::PlotRefsCurve() {
    StripChart& chart = *widgets_.Strip1;
    chart.clear();
    for (int i = 1; i <= kPoints; ++i) {
        chart.addValue(0, CaptionNumber(REFS(i)));
    }
    RunCursorHandlerAt(state_.live.LiveRef);
}

// Captions are emptied and the text colour is reset; background colours are left as they are.
void RefsPoints::ClearRefsValues() {
    for (int i = 1; i <= kPoints; ++i) {
        SetCaption(REFS(i), "");
        SetForeColour(REFS(i), look::kBlue);
    }
}

// The main window's handler runs only when one is set; the cursor is moved either way.
void RefsPoints::RunCursorHandlerAt(int position) {
    widgets_.Strip1->setCursor(position);
    if (widgets_.Strip1_CursorMoved) {
        widgets_.Strip1_CursorMoved();
    }
}

} // namespace kv
