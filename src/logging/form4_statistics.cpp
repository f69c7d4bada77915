// SPDX-License-Identifier: GPL-3.0-or-later
// Form4's statistics: the chart's maximum, minimum and mean per channel in the caption slots,
// and the dated statistics block at the top of the log text.

#include "logging/form4.h"
#include "ui/adapters/clock.h"
#include "ui/adapters/widget_look.h"
#include "ui/components/byte_text_box.h"
#include "ui/components/strip_chart.h"

#include <QPushButton>

namespace kv {

LogStatistics Form4::ChartStatistics() const {
    LogStatistics statistics;
    for (int c = 0; c < kLogChannelCount; ++c) {
        const ChannelStatistics s = Strip1->data().statistics(c);
        statistics[static_cast<std::size_t>(c)] = {s.maximum, s.minimum, s.mean};
    }
    return statistics;
}

void Form4::ShowStatistic(LogStatistic statistic) {
    const LogStatistics statistics = ChartStatistics();
    for (int c = 0; c < kLogChannelCount; ++c) {
        const LogChannelStatistics& s = statistics[static_cast<std::size_t>(c)];
        const double value = statistic == LogStatistic::Maximum   ? s.maximum
                             : statistic == LogStatistic::Minimum ? s.minimum
                                                                  : s.mean;
        Strip1->setCaption(c, Latin1(StatisticCaption(c, value)));
    }
    Strip1->setCaption(kLogChannelCount, Latin1(std::string(StatisticSlotText(statistic))));
}

void Form4::Insert_Click() {
    if (LogText->Text().empty()) {
        return;
    }
    // The block and one empty line, above everything already in the text.
    LogText->InsertText(0, BuildStatisticsBlock(ChartStatistics(), context_.clock.now()) + "\r\n");
    LogText->Select(0, 0); // the block in sight
    Insert->setEnabled(false);
    if (!TextView()) {
        Command1_Click();
    }
}

} // namespace kv
