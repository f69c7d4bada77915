// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A *.KVM map file the user picked, through everything that reads it: the user text check and
// the map file reader (the text the map text window shows), then the dump in that text to the
// 3D chart's 256 values and labels and the read-outs of every point. The map fuzz target and
// the replay test of its inputs drive it the same way.

#include "broken_rule.h"
#include "core/numeric.h"
#include "core/picture_format.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/user_text_file.h"
#include "link/console_state.h"
#include "maps/map_chart.h"
#include "maps/map_chart_labels.h"
#include "maps/map_text.h"
#include "scratch_file.h"

#include <cmath>
#include <string>
#include <string_view>

namespace kv::fuzz {

// A chart that keeps what it is given; the pure build has no widgets.
class DataOnlyMapChart : public MapChart {
  public:
    QWidget* widget() override { return nullptr; }
    void setData(const MapChartData& data) override { data_ = data; }
    const MapChartData& data() const override { return data_; }
    void setType(MapChartType type) override { type_ = type; }
    MapChartType type() const override { return type_; }
    void setView(double, double) override {}
    double rotation() const override { return 0; }
    double elevation() const override { return 0; }
    void setZoom(int) override {}
    void setCurrentPoint(int, int) override {}

  private:
    MapChartData data_;
    MapChartType type_ = MapChartType::Line;
};

// The dump of a saved map text: what follows the empty line under the dated header line
// (MapTextWithHeader), or the whole text when there is no header.
inline std::string DumpOfMapText(std::string_view text) {
    const std::size_t header = text.find("Korvadyne RQ Maps - ");
    const std::size_t blank =
        header == std::string_view::npos ? header : text.find("\r\n\r\n", header);
    return std::string(blank == std::string_view::npos ? text : text.substr(blank + 4));
}

// StatusE values that choose each of the chart's three sets of RPM labels: bit 2 set, bit 3
// set, neither.
inline constexpr int kMapFuzzStatusE[] = {4, 8, 0};

inline std::string DriveMapFile(ScratchFile& file, std::string_view bytes) {
    BrokenRule rule;
    std::string text;
    try {
        text = ReadMapFile(file.Hold(bytes));
    } catch (const FileError&) {
        rule.Check(WhyNotText(bytes) != nullptr, "only a file that is no text is refused");
        return rule.Text();
    }
    rule.Check(WhyNotText(bytes) == nullptr, "a file that is no text is refused");
    rule.Check(text.empty() || text.ends_with(kCrLf), "every line of the map text ends in CR LF");

    ConsoleState state;
    state.receiver.MapDumpText = DumpOfMapText(text);
    DataOnlyMapChart chart;
    for (const int statusE : kMapFuzzStatusE) {
        state.live.StatusE = statusE;
        FillMapChart(chart, state);
        rule.Check(chart.data().columnLabels == ChartColumnLabels(statusE),
                   "the chart's columns are labelled by StatusE");
        rule.Check(chart.data().rowLabels == ChartRowLabels(), "the chart's rows are R1 .. R16");
        for (int column = 1; column <= kMapSize; ++column) {
            rule.Check(!RpmReadout(statusE, column).empty(), "every column has an RPM read-out");
        }
    }
    // The values do not depend on StatusE: the last chart's stand for all.
    for (int row = 1; row <= kMapSize; ++row) {
        LoadReadout(state.page.LoadAxisLabels, row);
        for (int column = 1; column <= kMapSize; ++column) {
            const double value = chart.data().values.at(row - 1).at(column - 1);
            // Two characters each side of the point: no cell reaches 100.
            rule.Check(std::isfinite(value) && std::abs(value) < 100,
                       "a map cell's number stays below 100");
            // The read-out the chart window shows for a chosen point.
            const std::string shown = FormatPicture(value, "#0.00");
            rule.Check(std::abs(NumericValue(shown) - value) <= 0.005 + 1e-9,
                       "the value read-out shows the point's value to the hundredth");
        }
    }
    return rule.Text();
}

} // namespace kv::fuzz
