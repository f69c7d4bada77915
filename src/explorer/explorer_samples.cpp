// SPDX-License-Identifier: GPL-3.0-or-later
#include "explorer/explorer_samples.h"

#include "analysis/afr_filters.h"
#include "analysis/log_samples.h"
#include "core/numeric.h"
#include "core/text.h"
#include "formats/log_scan.h"
#include "formats/log_text.h"

#include <cmath>
#include <limits>
#include <optional>

namespace kv {

namespace {

// NaN marks a missing value in every column; code that reads the columns has to test it with
// isnan, because NaN compares unequal even to itself.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// A number field ("12\xB0", " 14.2v"): the number it starts with, NaN when it starts with none.
float NumberField(std::string_view field) {
    const std::string_view text = TrimBlanks(field);
    std::size_t i = 0;
    // One optional sign and then one optional leading point may come before the first digit, so
    // "-3", "+.5" and ".5" count as numbers, while "v14", "--3" or a blank field give NaN.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9') {
        return kNone;
    }
    // Once the trimmed text is known to start with a number, NumericValue reads the value from
    // that whole trimmed text, as in "14.2v" or "12\xB0".
    return static_cast<float>(NumericValue(text));
}

} // namespace

// Reserves each per-sample vector, the field columns among them, but not `faults`, which only
// grows by the distinct fault texts.
void SampleColumns::Reserve(std::size_t count) {
    for (std::vector<float>& column : values) {
        column.reserve(count);
    }
    status.reserve(count);
    afrWhole.reserve(count);
    fault.reserve(count);
}

void SampleColumns::Add(const std::array<float, kSampleFieldCount>& sample,
                        std::uint8_t statusFlags, bool wholeAfr, std::string_view faultText) {
    // Add pushes exactly one entry onto every per-sample vector, so all of them keep the length
    // that size() reports.
    for (std::size_t f = 0; f < kSampleFieldCount; ++f) {
        values[f].push_back(sample[f]);
    }
    status.push_back(statusFlags);
    afrWhole.push_back(wholeAfr ? 1 : 0);
    // The "" entry at index 0 is created by the first Add, so index 0 always means "no fault" and
    // FaultText can look it up.
    if (faults.empty()) {
        faults.emplace_back();
    }
    std::uint32_t index = 0;
    if (!faultText.empty()) {
        // Few distinct texts per source: the last one found is usually the next one too.
        index = static_cast<std::uint32_t>(faults.size());
        // Searches from the back, and `index` starts at faults.size(). With faults {"", "P1"},
        // adding "P1" finds i = 1; adding "P2" finds nothing, leaves index 2 and appends "P2" at
        // that index.
        for (std::size_t i = faults.size(); i-- > 0;) {
            if (faults[i] == faultText) {
                index = static_cast<std::uint32_t>(i);
                break;
            }
        }
        if (index == faults.size()) {
            faults.emplace_back(faultText);
        }
    }
    fault.push_back(index);
}

ExplorerSource SourceFromLogText(SourceKind kind, std::string name, std::string text) {
    ExplorerSource source;
    source.kind = kind;
    source.name = std::move(name);
    source.text = std::move(text);
    SampleColumns& samples = source.samples;
    // Reserves text.size() / 96 samples up front, so 960 000 bytes reserve 10 000; the vectors
    // still grow past that when there are more records.
    samples.Reserve(source.text.size() / 96);
    std::uint32_t place = 0; // records the scanner found so far
    bool ecuWords = false;
    const LogRecordCounts counts = WalkLogRecords(source.text, [&](std::string_view line) {
        // The counter goes up before the point check, so a damaged record still uses up a number.
        // If record 5 is damaged, the next sample's Record is 6, which matches its place among the
        // records the scanner finds.
        ++place;
        const std::optional<LogPoint> point = LogPointOfRecord(line);
        if (!point) {
            // A record with no log point adds no sample; returning false reports it as not taken.
            return false;
        }
        const LogRecordFieldViews fields = LogRecordFields(line);
        std::array<float, kSampleFieldCount> v{};
        v[static_cast<std::size_t>(SampleField::Rpm)] = point->rpm;
        v[static_cast<std::size_t>(SampleField::Load)] = point->load;
        v[static_cast<std::size_t>(SampleField::Tps)] = NumberField(fields[kLogFieldTps]);
        v[static_cast<std::size_t>(SampleField::Timing)] = NumberField(fields[kLogFieldTiming]);
        v[static_cast<std::size_t>(SampleField::Output)] = NumberField(fields[kLogFieldOutput]);
        v[static_cast<std::size_t>(SampleField::Water)] = NumberField(fields[kLogFieldWater]);
        v[static_cast<std::size_t>(SampleField::Air)] = NumberField(fields[kLogFieldAir]);
        v[static_cast<std::size_t>(SampleField::Battery)] = NumberField(fields[kLogFieldBattery]);
        v[static_cast<std::size_t>(SampleField::Afr)] = point->afr;
        v[static_cast<std::size_t>(SampleField::Record)] = static_cast<float>(place);
        v[static_cast<std::size_t>(SampleField::Time)] = kNone;
        // Stays true once any record has carried the ECU's status word.
        ecuWords = ecuWords || point->ecuStatusWord;
        std::string_view faultText = TrimBlanks(fields[kLogFieldErrors]);
        // A lone "." in the errors field is stored as no fault, so it maps to index 0 rather than
        // becoming a fault text of its own.
        if (faultText == ".") {
            faultText = {};
        }
        samples.Add(v, point->status, point->afrWhole, faultText);
        return true;
    });
    source.records = counts.records;
    source.damaged = counts.damaged;
    // The source also counts as carrying ECU status when IsEcuLogText recognises the whole text,
    // even if no single record had a status word.
    source.ecuStatus = ecuWords || IsEcuLogText(source.text);
    return source;
}

} // namespace kv
