// SPDX-License-Identifier: GPL-3.0-or-later
#include "explorer/explorer_drives.h"

#include "analysis/afr_filters.h"
#include "drives/drive_summary.h"

#include <limits>

namespace kv {

// Times count from the first frame's ms: frames at 5000 and 6500 ms get Time 0 and 1.5. An empty
// span gives start 0 and a source with no samples.
ExplorerSource SourceFromDriveFrames(std::string name, std::span<const DriveFrame> frames,
                                     std::string logText) {
    ExplorerSource source;
    source.kind = SourceKind::Drive;
    source.name = std::move(name);
    source.text = std::move(logText);
    source.records = frames.size();
    source.ecuStatus = true;
    source.samples.Reserve(frames.size());
    const std::int64_t start = frames.empty() ? 0 : frames.front().ms;
    // It is pre-incremented, so the first frame is record 1, matching the one-record-per-frame log
    // text.
    std::uint32_t place = 0;
    for (const DriveFrame& f : frames) {
        std::array<float, kSampleFieldCount> v{};
        const auto set = [&v](SampleField field, float value) {
            v[static_cast<std::size_t>(field)] = value;
        };
        set(SampleField::Rpm, f.rpm);
        set(SampleField::Load, f.load);
        set(SampleField::Tps, f.tps);
        set(SampleField::Timing, f.timing);
        set(SampleField::Output, std::numeric_limits<float>::quiet_NaN());
        set(SampleField::Water, f.water);
        set(SampleField::Air, f.air);
        set(SampleField::Battery, f.battery);
        set(SampleField::Afr, f.afr);
        set(SampleField::Record, static_cast<float>(++place));
        set(SampleField::Time, static_cast<float>(f.ms - start) / 1000.0f);
        // The flags from the two status bytes and from the frame's status word are combined with
        // OR, so a flag set by either source shows.
        const std::uint8_t flags = static_cast<std::uint8_t>(
            StatusFlagsOfBytes(f.statusA, f.statusB) | StatusFlagsOfWord(f.StatusWord()));
        // Only the low byte of the faults is kept. Zero gives empty fault text rather than a text
        // for no faults.
        const std::uint8_t faults = static_cast<std::uint8_t>(f.faults & 0xFF);
        source.samples.Add(v, flags, f.afrWhole, faults == 0 ? std::string() : FaultsText(faults));
    }
    return source;
}

} // namespace kv
