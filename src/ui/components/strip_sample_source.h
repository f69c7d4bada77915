// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Samples a strip chart shows without holding them all: a long log kept elsewhere. The chart
// reads the samples and markers of its view (and a margin for scrolling) from the source when
// the view moves, and draws a view far wider than the plot has pixels from folded runs the
// source keeps. Samples are numbered from 1; free of Qt.

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

struct StripMarker {
    int sample = 0;
    double value = 0;
    std::uint32_t rgb = 0; // 0xRRGGBB
    int shape = 0;
    std::string text;
    bool operator==(const StripMarker&) const = default;
};

// Samples of one channel folded together: what one pixel column of a wide view draws.
struct StripFold {
    double first = 0; // first and last finite value
    double last = 0;
    double low = 0;
    double high = 0;
    bool empty = true; // no finite value
};

class StripSampleSource {
  public:
    virtual ~StripSampleSource() = default;
    virtual int sampleCount() const = 0;
    // Samples first..last (1 <= first <= last <= sampleCount()): values[c][i] becomes channel
    // c's value at sample first + i for the chart's channels the source has; markers gets those
    // samples' markers in sample order.
    virtual void Read(int first, int last, std::vector<std::vector<double>>& values,
                      std::vector<StripMarker>& markers) const = 0;
    // Over all samples of the channel (finite values only).
    virtual double maximum(int channel) const = 0;
    virtual double minimum(int channel) const = 0;
    virtual double sum(int channel) const = 0;
    virtual int finiteCount(int channel) const = 0;
    // Samples first..last of a channel folded; the source may take in a few neighbours it
    // keeps folded with them.
    virtual StripFold Fold(int channel, int first, int last) const = 0;
    // One marker of each kind standing among samples first..last (as coarse as Fold), placed at
    // sample `first`.
    virtual void MarkerKinds(int first, int last, std::vector<StripMarker>& markers) const = 0;
};

} // namespace kv
