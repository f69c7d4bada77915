// SPDX-License-Identifier: GPL-3.0-or-later
// Form4's log chart: the channel boxes, live and redrawn samples, markers, the cursor and its
// read-out, paging, and the chart's look.

#include "core/picture_format.h"
#include "logging/form4.h"
#include "logging/log_chart_source.h"
#include "logging/log_strip_source.h"
#include "ui/adapters/widget_look.h"
#include "ui/components/byte_text_box.h"
#include "ui/components/strip_chart.h"
#include "ui/widgets/clickable_label.h"

#include <QCheckBox>
#include <QPushButton>
#include <algorithm>

namespace kv {

namespace {

const QColor kSilver{192, 192, 192};
const QColor kWhite{255, 255, 255};

} // namespace

void Form4::ApplyChannelBox(int channel) {
    Strip1->setChannelVisible(channel,
                              ChannelBoxes.at(static_cast<std::size_t>(channel))->isChecked());
}

void Form4::CheckLINE_Click() {
    const int width = CheckLINE->isChecked() ? 1 : 2;
    for (int c = 0; c < kLogChannelCount; ++c) {
        Strip1->setChannelLineWidth(c, width);
    }
}

void Form4::CheckBACK_Click() {
    const bool checked = CheckBACK->isChecked();
    Strip1->setPlotColour(checked ? kWhite : kSilver);
    Strip1->setGridColour(checked ? kSilver : kWhite);
}

void Form4::Command3_Click() {
    Strip1->setWindow(0, Strip1->pointCount());
}

void Form4::Command5_Click() {
    if (Strip1->orientation() == StripChart::kVertical) {
        Strip1->setOrientation(StripChart::kHorizontal);
        Command5->setText(QStringLiteral("Horizontal"));
    } else {
        Strip1->setOrientation(StripChart::kVertical);
        Command5->setText(QStringLiteral("Vertical"));
    }
}

void Form4::Command6_Click() {
    if (Strip1->displayMode() == StripChart::kDisplayWrap) {
        Strip1->setDisplayMode(StripChart::kDisplayNormal);
        Command6->setText(QStringLiteral("Display Norm"));
    } else {
        Strip1->setDisplayMode(StripChart::kDisplayWrap);
        Command6->setText(QStringLiteral("Wrap Display"));
    }
}

void Form4::LINE_Label_Click() {
    SetChartSpan(kLogPageSamples);
}

void Form4::PlotLiveSample() {
    if (Strip1->paused()) {
        return;
    }
    const LogSample sample = LiveLogSample(context_.state.live);
    for (int channel : kLiveSampleOrder) {
        Strip1->addValue(channel, sample[static_cast<std::size_t>(channel)]);
    }
    Stamp_Chart(context_.state.live.StatusWord, context_.state.live.SensorFaultText);
}

void Form4::Stamp_Chart(std::string_view status, std::string_view errors) {
    for (const LogMarker& marker : StampMarkers(status, errors)) {
        Strip1->addMarker(marker.value, QColor::fromRgb(static_cast<QRgb>(marker.rgb)),
                          marker.shape == 0 ? MarkerShape::Triangle : MarkerShape::Diamond);
    }
}

void Form4::RedrawLogChart() {
    Strip1->setPaused(false);
    Strip1->clear();
    Strip1->setPointCount(0);
    Strip1->setSpan(kLogPageSamples);
    // A text walked already (Open Log's redraw, ReDraw Log again) is not walked again, and of a
    // text changed since (a note, a statistics block, records appended) only the lines that
    // changed. The chart shares the text with the box until the box's text changes.
    const std::string& text = LogText->Text();
    if (!chartLog_) {
        chartLog_ = std::make_shared<const LogChartSource>(LogText->SharedText());
    } else if (&chartLog_->text() != &text) {
        chartLog_ = std::make_shared<const LogChartSource>(LogText->SharedText(), *chartLog_);
    }
    // Each record is one sample of channels 0 to 8 in field order, with the markers of
    // Stamp_Chart (field 11, ".") and Stamp_Chart (".", field 12); the chart reads those of the
    // records it shows from the log, so a long log costs it no more than a short one.
    Strip1->setSource(std::make_shared<LogStripSource>(chartLog_));
    if (chartLog_->recordCount() > 0) {
        // Right after the last record's "#", where the walk over the records leaves the caret.
        LogText->Select(chartLog_->lastRecordPosition(), 0);
    }
    if (Strip1->pointCount() > 2) {
        Strip1->setSpan(Strip1->pointCount());
    }
    KeepCursorOnSamples();
    RefreshCursorValues();
}

void Form4::ClearLogChart() {
    chartLog_.reset();
    Strip1->clear();
    Strip1->setPointCount(0);
    Strip1->setSpan(kLogPageSamples);
    KeepCursorOnSamples();
}

// The chart keeps its cursor through a clear; a cursor left from a longer log would read and
// select samples this one does not have.
void Form4::KeepCursorOnSamples() {
    LogChartView view = ChartView();
    ClampCursor(view);
    Strip1->setCursor(view.cursor);
}

// Captions showing the values at the cursor read the redrawn chart, or go when it has no cursor;
// captions not shown yet stay empty.
void Form4::RefreshCursorValues() {
    if (Strip1->caption(kLogChannelCount) != Latin1(std::string(kCursorSlotText))) {
        return;
    }
    if (CursorOnSample(ChartView())) {
        ShowCursorValues();
    } else {
        ClearChartCaptions();
    }
}

void Form4::PauseLogChart() {
    Strip1->setPaused(true);
}

void Form4::ResumeLogChart() {
    Strip1->setPaused(false);
}

void Form4::SetChartSpan(int samples) {
    Strip1->setSpan(samples);
}

void Form4::ClearChartCaptions() {
    for (int slot = 0; slot <= kLogChannelCount; ++slot) {
        Strip1->setCaption(slot, QString());
    }
}

void Form4::ShowCursorValues() {
    if (!CursorOnSample(ChartView())) {
        return; // no cursor (an empty chart): nothing to read
    }
    for (int c = 0; c < kLogChannelCount; ++c) {
        Strip1->setCaption(c, Latin1(CursorCaption(c, Strip1->valueAtCursor(c))));
    }
    Strip1->setCaption(kLogChannelCount, Latin1(std::string(kCursorSlotText)));
}

void Form4::SelectCursorRecord() {
    const std::string& text = LogText->Text();
    if (text.empty() || context_.logger.LoggerRecording) {
        return;
    }
    const double cursor = Strip1->cursor();
    if (cursor < 1) {
        return;
    }
    const std::string number = FormatPicture(cursor, "###0");
    LINE_Label->setText(Latin1(number));
    if (const auto record = FindCursorRecord(text, std::stoi(number))) {
        LogText->Select(record->start, record->length);
        LogText->setFocus();
    }
}

void Form4::PutCursorOn(int sample) {
    LogChartView view = ChartView();
    if (view.count <= 0) {
        return;
    }
    view.cursor = std::clamp(sample, 1, view.count);
    const double span = view.upper - view.lower;
    if (view.cursor < view.lower || view.cursor > view.upper) {
        view.lower = std::max(0.0, view.cursor - 1);
        view.upper = view.lower + span;
        if (view.upper > view.count) {
            view.upper = view.count;
            view.lower = std::max(0.0, view.upper - span);
        }
    }
    SetChartView(view);
    ShowCursorValues();
    SelectCursorRecord();
}

LogChartView Form4::ChartView() const {
    return {Strip1->pointCount(), Strip1->lowerBound(), Strip1->upperBound(), Strip1->cursor()};
}

void Form4::SetChartView(const LogChartView& view) {
    Strip1->setWindow(view.lower, view.upper);
    Strip1->setCursor(view.cursor);
}

void Form4::PageBack() {
    LogChartView view = ChartView();
    kv::PageBack(view);
    SetChartView(view);
}

void Form4::PageForward() {
    LogChartView view = ChartView();
    kv::PageForward(view);
    SetChartView(view);
}

void Form4::CaretToStart() {
    LogText->Select(0, 0);
}

bool Form4::ChartKeyDown(int key) {
    LogChartView view = ChartView();
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Up:
        PageForward();
        ShowCursorValues();
        CaretToStart();
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_Down:
        PageBack();
        ShowCursorValues();
        CaretToStart();
        return true;
    case Qt::Key_Left:
        CursorBack(view);
        break;
    case Qt::Key_Right:
        CursorForward(view);
        break;
    case Qt::Key_Home:
        FirstPage(view);
        SetChartView(view);
        return true;
    case Qt::Key_End:
        LastPage(view);
        SetChartView(view);
        return true;
    default:
        return false;
    }
    // The arrows: the caret goes to the start, then the values at the cursor.
    SetChartView(view);
    CaretToStart();
    ShowCursorValues();
    return true;
}

bool Form4::ChartKeyUp(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        SelectCursorRecord();
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace kv
