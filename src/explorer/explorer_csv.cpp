// SPDX-License-Identifier: GPL-3.0-or-later
#include "explorer/explorer_csv.h"

#include "analysis/afr_filters.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace kv {

namespace {

// Text is quoted only when it holds a comma, a quote, a CR or an LF, and each quote inside is
// doubled: the text a"b,c becomes "a""b,c" inside a pair of quotes.
std::string CsvText(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    return quoted + "\"";
}

// A NaN field gives an empty cell, and so does a conversion that fails.
std::string CsvNumber(float value) {
    // A float written shortest as a float: 14.7f is "14.7", not "14.69999981".
    if (std::isnan(value)) {
        return {};
    }
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

} // namespace

// Titles are written in the order of kSampleFields, the same order AppendExplorerCsv writes the
// values in, so every title sits above its column.
std::string ExplorerCsvTitle() {
    std::string title = "Source";
    for (SampleField field : kSampleFields) {
        title += ',';
        title += CsvText(SampleFieldTitle(field));
    }
    return title + ",Status,Faults\r\n";
}

// The flags are tested in this fixed order, so the words always come in that order with single
// spaces between them. Each filter's word is its caption, and its bits are then looked up from
// that word.
std::string StatusFlagWords(std::uint8_t flags) {
    std::string words;
    for (AfrFilter filter : {AfrFilter::Decel, AfrFilter::RevLimit, AfrFilter::RpmCut,
                             AfrFilter::BoostCut, AfrFilter::Pumps}) {
        const std::string word = AfrFilterCaption(filter, {}, {});
        if ((flags & StatusFlagsOfWord(word)) != 0) {
            words += (words.empty() ? "" : " ") + word;
        }
    }
    return words;
}

void AppendExplorerCsv(std::string& csv, const ExplorerSource& source,
                       const std::vector<std::uint8_t>& kept) {
    const SampleColumns& s = source.samples;
    const std::string name = CsvText(source.name);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // An empty `kept` keeps every sample. A non-empty one that is shorter than the samples
        // drops every sample past its end.
        if (!kept.empty() && (i >= kept.size() || kept[i] == 0)) {
            continue;
        }
        csv += name;
        for (SampleField field : kSampleFields) {
            csv += ',';
            csv += CsvNumber(s.Value(field, i));
        }
        csv += ',';
        csv += StatusFlagWords(s.status[i]);
        csv += ',';
        csv += CsvText(s.FaultText(i));
        csv += "\r\n";
    }
}

} // namespace kv
