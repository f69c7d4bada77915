// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/function_page.h"

#include "pages/refs_panel.h"
#include "pages/refs_points.h"
#include "ui/adapters/widget_look.h"
#include "ui/components/strip_chart.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/look.h"

#include <QPlainTextEdit>

namespace kv {

namespace {

// Compared for exact equality with ScreenModeTag, including the leading blank, so a tag that only
// differs in spacing counts as viewing mode.
constexpr std::string_view kProgrammingTag = " PG";

// Converts each tick with Latin1 and keeps the order, so tick n of the axis data becomes tick n of
// the chart; an empty list gives an empty QStringList.
QStringList TickTexts(const TickLabels& ticks) {
    QStringList texts;
    for (const std::string& tick : ticks) {
        texts << Latin1(tick);
    }
    return texts;
}

} // namespace

// PageWidgets is held by value, which copies only its pointers and handler; the centre area,
// console state and REFs points are held by reference and must outlive the page.
FunctionPage::FunctionPage(const PageWidgets& widgets, CentreArea& centre, ConsoleState& state,
                           RefsPoints& refs)
    : widgets_(widgets), centre_(centre), state_(state), refs_(refs) {}

// Colours run on every call, before the layout; the layout itself returns at once unless
// PageLayoutDone has been set false since the last run.
void FunctionPage::UpdateFunctionPage() {
    ApplyModeColours();
    LayOutPage();
}

void FunctionPage::ApplyModeColours() {
    CaptionLabel* line1 = widgets_.LCD(1);
    CaptionLabel* line2 = widgets_.LCD(2);
    CaptionLabel* value = widgets_.OutPUT1;
    const QColor shown = BackColour(line1);
    const auto setScreen = [&](const QColor& colour) {
        SetBackColour(line1, colour);
        SetBackColour(line2, colour);
        SetBackColour(value, colour);
    };
    const auto setAll = [&](const QColor& colour) {
        setScreen(colour);
        widgets_.Strip1->setBackgroundColour(colour);
        SetBackColour(widgets_.TABLE_LOAD1, colour);
        SetBackColour(widgets_.TABLE_LOAD2, colour);
    };

    // Each call flips the three screen labels: red becomes blue, and blue or any other colour
    // becomes red, so the screen blinks at the frame rate.
    if (state_.QuickLogRecording) {
        // The screen blinks while the quick log records; chart and grids keep their colour.
        setScreen(shown == look::kRed ? look::kBlue : look::kRed);
        return;
    }
    const bool programming = state_.live.ScreenModeTag == kProgrammingTag;
    if (programming && shown == look::kBlue) {
        setAll(look::kRed);
    } else if (!programming && shown == look::kRed) {
        setAll(look::kBlue);
    }
}

void FunctionPage::LayOutPage() {
    // Once per inner block: frames without a new block keep the page as it is laid out.
    if (state_.page.PageLayoutDone) {
        return;
    }
    // Steps run in the order the page row lists them. A letter missing from the table runs only
    // ResetRefsPanel.
    for (const LayoutStep step : PageLayoutSteps(state_.live.PageLetter)) {
        RunStep(step);
    }
    // Set only after every step has run; a throwing step leaves it false, so the layout is tried
    // again on the next frame.
    state_.page.PageLayoutDone = true;
}

// ScaleKindOfStep claims every Scale* step first, so the switch below handles only the other
// steps.
void FunctionPage::RunStep(LayoutStep step) {
    ChartScaleKind scale{};
    if (ScaleKindOfStep(step, scale)) {
        SetChartScale(scale);
        return;
    }
    switch (step) {
    case LayoutStep::ShowRefsOnly:
        centre_.Show(CentreView::RefsOnly);
        break;
    case LayoutStep::ShowHelpOnly:
        centre_.Show(CentreView::HelpOnly);
        break;
    case LayoutStep::ShowTableOnly:
        centre_.Show(CentreView::TableOnly);
        break;
    // The page rows list this before SetLoadPoints and SetLoadChartAxis, which both read
    // state_.page.LoadAxisLabels.
    case LayoutStep::BuildLoadAxisLabels:
        BuildLoadAxisLabels(state_.page, state_.live.StatusE, state_.live.PageLetter);
        break;
    case LayoutStep::ResetRefsPanel:
        ResetRefsPanel();
        break;
    case LayoutStep::SetRpmPoints:
        SetRpmPoints();
        break;
    case LayoutStep::SetLoadPoints:
        SetLoadPoints();
        break;
    case LayoutStep::SetTempPoints:
        SetTempPoints();
        break;
    case LayoutStep::SetBoostPoints:
        SetBoostPoints();
        break;
    case LayoutStep::SetRpmChartAxis:
        SetRpmChartAxis();
        break;
    case LayoutStep::SetLoadChartAxis:
        SetLoadChartAxis();
        break;
    case LayoutStep::SetTempChartAxis:
        SetTempChartAxis();
        break;
    case LayoutStep::SetBoostChartAxis:
        SetBoostChartAxis();
        break;
    case LayoutStep::ShowRefsRaw6:
        refs_.ShowRefsRaw6();
        break;
    case LayoutStep::ShowRefsRaw5:
        refs_.ShowRefsRaw5();
        break;
    case LayoutStep::ShowRefsDecimal:
        refs_.ShowRefsDecimal();
        break;
    case LayoutStep::ShowRefsPercent:
        refs_.ShowRefsPercent();
        break;
    case LayoutStep::ShowRefsDegrees:
        refs_.ShowRefsDegrees();
        break;
    case LayoutStep::ClearRefsValues:
        refs_.ClearRefsValues();
        break;
    // Only the flag changes here; the labels themselves are left until the next
    // BuildLoadAxisLabels.
    case LayoutStep::InvalidateLoadAxis:
        state_.page.LoadAxisValid = false;
        break;
    // Never reached, because the scale check above returns for these steps; they are listed so the
    // switch covers every enumerator.
    case LayoutStep::ScaleMilliseconds:
    case LayoutStep::ScalePercent:
    case LayoutStep::ScaleDegrees0To50:
    case LayoutStep::ScaleDegreesPlusMinus45:
    case LayoutStep::ScaleDegrees0To360:
        break; // handled above
    }
}

// Clearing PreviousCurveValid stops the next Decimal ShowRefs from carrying the old captions onto
// the chart as the second trace.
void FunctionPage::ResetRefsPanel() {
    const PageWidgets& w = widgets_;
    centre_.Show(CentreView::RefsReset);
    w.Strip1->clear();
    for (int i = 1; i <= RefsPanel::kPoints; ++i) {
        // Restores the same "# n" captions the panel gets when it is built, for points 1 to 16.
        SetCaption(w.REFs_Frame->points(i), "# " + std::to_string(i));
    }
    refs_.PreviousCurveValid = false;
}

void FunctionPage::SetPointCaptions(const PointLabels& labels) {
    // Point i takes label i - 1, so labels must hold at least 16 entries for points 1 to 16.
    for (int i = 1; i <= RefsPanel::kPoints; ++i) {
        SetCaption(widgets_.REFs_Frame->points(i), labels[static_cast<std::size_t>(i - 1)]);
    }
}

void FunctionPage::SetRpmPoints() {
    SetPointCaptions(RpmAxis(state_.live.StatusE).points);
}

void FunctionPage::SetLoadPoints() {
    SetPointCaptions(state_.page.LoadAxisLabels);
}

void FunctionPage::SetTempPoints() {
    SetPointCaptions(TempAxis().points);
}

void FunctionPage::SetBoostPoints() {
    SetPointCaptions(BoostAxis().points);
}

// Callers show their own centre view first; this then shows RefsShown and relabels the chart, so
// RefsShown is always the last view requested.
void FunctionPage::SetChartAxis(const std::string& title, const char* axisName,
                                const TickLabels& ticks) {
    centre_.Show(CentreView::RefsShown);
    StripChart& chart = *widgets_.Strip1;
    chart.setTitle(Latin1(title));
    chart.setXAxisTitle(QString::fromLatin1(axisName));
    chart.setXTickLabels(TickTexts(ticks));
}

void FunctionPage::SetRpmChartAxis() {
    centre_.Show(CentreView::RefsChart);
    SetChartAxis(RpmChartTitle(state_.live.FunctionName), "RPM",
                 RpmAxis(state_.live.StatusE).ticks);
}

void FunctionPage::SetTempChartAxis() {
    centre_.Show(CentreView::RefsChart);
    SetChartAxis(state_.live.FunctionName + " MAP", "Temp", TempAxis().ticks);
}

void FunctionPage::SetBoostChartAxis() {
    centre_.Show(CentreView::RefsChart);
    SetChartAxis(state_.live.FunctionName + " MAP", "AuxINJ", BoostAxis().ticks);
}

// Saves the chart's title before relabelling, so PreviousChartTitle names the page shown before
// this load page. ShowRefs in Decimal format writes it into the previous-value caption slot.
void FunctionPage::SetLoadChartAxis() {
    // A grid the user opened stays open over a load page.
    centre_.Show(CentreView::LoadChart);
    refs_.PreviousChartTitle = FromLatin1(widgets_.Strip1->title());
    // The ticks come from EvenEntries of the same labels the points use, not from the whole list.
    SetChartAxis(state_.live.FunctionName + " MAP", "Load",
                 EvenEntries(state_.page.LoadAxisLabels));
}

// Both read-out caption slots are blanked, so a value read under the old scale is not left beside
// the new axis.
void FunctionPage::SetChartScale(ChartScaleKind kind) {
    StripChart& chart = *widgets_.Strip1;
    chart.setCaption(kRefsCursorValueSlot, QString());
    chart.setCaption(kRefsPreviousValueSlot, QString());
    const ChartScale scale = ChartScaleOf(kind);
    chart.setYAxisTitle(Latin1(scale.axisName));
    // ChartScale stores top before bottom, but setScale takes bottom first. For Percent this gives
    // setScale(-100, 100), then setLevels(80, -20).
    chart.setScale(scale.bottom, scale.top);
    chart.setLevels(scale.upperLevel, scale.lowerLevel);
}

} // namespace kv
