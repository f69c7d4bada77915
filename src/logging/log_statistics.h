// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The log statistics: maximum, minimum and mean of each of the nine chart channels as caption
// texts and as the dated statistics block the logger window puts at the top of its text.
// Channel values come in stored (scaled) form and are scaled back here.

#include "core/date_format.h"
#include "logging/log_chart.h"

#include <array>
#include <string>
#include <string_view>

namespace kv {

enum class LogStatistic { Average, Maximum, Minimum };

// "(AVG)", "(MAX)" or "(MIN)": what the caption slots show.
std::string_view StatisticSlotText(LogStatistic statistic);

// The caption of one channel's statistic: the cursor caption, but AFR with one decimal.
std::string StatisticCaption(int channel, double stored);

struct LogChannelStatistics {
    double maximum = 0;
    double minimum = 0;
    double mean = 0;
};
using LogStatistics = std::array<LogChannelStatistics, kLogChannelCount>;

// The statistics block: "DataLOG STATISTICS - ", Tab, date and time, CR LF, then per channel
// its name, Tab, "Max " value unit, Tab Tab, "Min " value unit, Tab Tab, "Avg " value unit,
// CR LF.
std::string BuildStatisticsBlock(const LogStatistics& statistics, const DateTime& now);

} // namespace kv
