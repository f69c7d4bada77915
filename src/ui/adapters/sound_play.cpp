// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/sound_play.h"

#include "ui/adapters/sound_wav.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace kv {

namespace {

// Gives the sound's playing time from the file itself, or nothing when the path is not a regular
// file, its size cannot be read, or its first bytes are no WAV that WavLength accepts.
std::optional<std::chrono::milliseconds> FileSoundLength(const std::string& path) {
    std::error_code error;
    // With an error_code this does not throw; a missing path and one that cannot be checked both
    // give false.
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::string head(kWavHeadBytes, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than kWavHeadBytes fills only part of the buffer, so the head is cut to the
    // bytes actually read and WavLength never sees the zero padding.
    head.resize(static_cast<std::size_t>(file.gcount()));
    return WavLength(head, size);
}

} // namespace

// The file is checked before the device, so an unplayable file returns without touching the audio
// system.
PlayOutcome PlayToEnd(SoundOutput& output, const std::string& path) {
    const auto length = FileSoundLength(path);
    if (!length) {
        return PlayOutcome::NotPlayable;
    }
    if (!output.available()) {
        return PlayOutcome::NoDevice;
    }
    if (!output.start(path)) {
        // Stop also after a failed start, so the output lets go of whatever the attempt took up.
        output.stop();
        return PlayOutcome::NotPlayable;
    }
    // For example, a 2500 ms sound is waited on for at most 3500 ms.
    const bool ended = output.waitForEnd(*length + kSoundEndGrace);
    output.stop();
    return ended ? PlayOutcome::Ended : PlayOutcome::CutOff;
}

} // namespace kv
