// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The playing time of a WAV file, read from its header: the format chunk gives the bytes per
// second, the data chunk the bytes of sound.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kv {

// How much of the file's start WavLength needs to find its format and data chunks.
inline constexpr std::size_t kWavHeadBytes = 64 * 1024;

// `head` is the start of the file (up to kWavHeadBytes), `fileSize` its whole size. Nothing
// when the bytes are no RIFF WAVE of PCM or floating-point samples with a format chunk before
// a non-empty data chunk. A data chunk that claims more bytes than the file holds counts only
// the bytes that are there. The length is rounded up to the next millisecond.
std::optional<std::chrono::milliseconds> WavLength(std::string_view head, std::uint64_t fileSize);

} // namespace kv
