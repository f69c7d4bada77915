// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Log texts for the log explorer's tests: records as the logger writes them, with every field
// settable.

#include "analysis/analysis_axes.h"
#include "formats/axis_labels.h"
#include "formats/log_text.h"
#include "tables/matrix_dump.h"

#include <string>

namespace kv::test {

struct ExplorerRecord {
    std::string rpm = "2500";
    std::string load = " 08psi";
    std::string tps = " 35%";
    std::string timing = "18\xB0";
    std::string output = "2.38mS";
    std::string water = " 85\xB0"
                        "c";
    std::string air = " 32\xB0"
                      "c";
    std::string battery = "13.75v";
    std::string afr = "14.7";
    std::string status = ".";
    std::string faults = ".";
};

inline std::string LoggerRecord(int number, const ExplorerRecord& r) {
    return FormatLogRecord(number, {r.rpm, r.load, r.tps, r.timing, r.output, r.water, r.air,
                                    r.battery, r.afr, ".", ".", r.status, r.faults});
}

// A logger log: its title block, then the records.
inline std::string LoggerLog(std::initializer_list<std::string> records) {
    std::string text = "\r\n\tKorvadyne DATA Logger\t02:05:09 pm   Tuesday, June 16, 2009\r\n\r\n"
                       "RPM\tLOAD\tT.P.S.\r\n";
    for (const std::string& record : records) {
        text += record;
    }
    return text;
}

// A record with only the water temperature set.
inline std::string WaterRecord(int number, int water) {
    ExplorerRecord r;
    r.water = std::to_string(water);
    r.water.insert(0, 1, ' ');
    r.water += "\xB0"
               "c";
    return LoggerRecord(number, r);
}

// The axes after a table load with `statusE` on the vacuum page.
inline AnalysisAxes ExplorerAxes(int statusE = 0) {
    AxisLabels16 rows;
    for (int row = 1; row <= 16; ++row) {
        rows.at(static_cast<std::size_t>(row - 1)) = RowHeaderCaption(statusE, row, false);
    }
    return AxesFromHeaders(rows, LoadAxisSet(statusE, "z"), statusE);
}

} // namespace kv::test
