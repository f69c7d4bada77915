// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/sound_wav.h"

#include <algorithm>

namespace kv {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kFormatBytes = 16;

// Reads `count` bytes (at most 4) from `at` as a little-endian number, walking from the last byte
// down so the first byte ends up lowest. For example, the bytes 0x44 0xAC 0x00 0x00 give 44100.
// The caller makes sure at + count lies within `bytes`.
std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = count; i > 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i - 1]);
    }
    return value;
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

// blockAlign must be the channels times the whole bytes per sample, and byteRate must be
// sampleRate times blockAlign, worked out in 64 bits so the product cannot wrap. For example, 2
// channels of 16 bits at 44100 Hz need blockAlign 4 and byteRate 176400. These rules also make
// byteRate non-zero, which the division in WavLength relies on.
bool Playable(const Format& f) {
    const bool knownTag =
        f.tag == kFormatPcm || f.tag == kFormatFloat || f.tag == kFormatExtensible;
    const bool knownBits = f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 24 ||
                           f.bitsPerSample == 32;
    return knownTag && knownBits && f.channels >= 1 && f.channels <= 8 && f.sampleRate > 0 &&
           f.blockAlign == f.channels * (f.bitsPerSample / 8) &&
           f.byteRate == std::uint64_t{f.sampleRate} * f.blockAlign;
}

} // namespace

std::optional<std::chrono::milliseconds> WavLength(std::string_view head, std::uint64_t fileSize) {
    // The RIFF header takes 12 bytes: the tag, a size that is not read here, and the form type.
    if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    std::optional<Format> format;
    std::size_t at = 12;
    // The walk starts just past that header and stops once fewer than 8 bytes remain for a chunk
    // header.
    while (at + kChunkHeaderBytes <= head.size()) {
        const std::string_view id = head.substr(at, 4);
        const std::uint64_t size = Little(head, at + 4, 4);
        const std::size_t body = at + kChunkHeaderBytes;
        if (id == "fmt ") {
            // A format chunk whose 16 fields do not all lie within the head is rejected, not read
            // past its end.
            if (size < kFormatBytes || body + kFormatBytes > head.size()) {
                return std::nullopt;
            }
            format = Format{static_cast<std::uint16_t>(Little(head, body, 2)),
                            static_cast<std::uint16_t>(Little(head, body + 2, 2)),
                            Little(head, body + 4, 4),
                            Little(head, body + 8, 4),
                            static_cast<std::uint16_t>(Little(head, body + 12, 2)),
                            static_cast<std::uint16_t>(Little(head, body + 14, 2))};
        } else if (id == "data") {
            // A data chunk that comes before any format chunk is rejected. fileSize <= body means
            // the chunk has no byte of sound in the file.
            if (!format || !Playable(*format) || fileSize <= body) {
                return std::nullopt;
            }
            // For example, a chunk that claims 1000000 bytes with 5000 bytes left in the file
            // after its header counts 5000.
            const std::uint64_t bytes = std::min<std::uint64_t>(size, fileSize - body);
            // Less than one whole frame counts as empty.
            if (bytes < format->blockAlign) {
                return std::nullopt;
            }
            // Rounds up. For example, 176401 bytes at 176400 bytes per second give (176401000 +
            // 176399) / 176400 = 1001 ms.
            const std::uint64_t ms = (bytes * 1000 + format->byteRate - 1) / format->byteRate;
            return std::chrono::milliseconds(static_cast<std::chrono::milliseconds::rep>(ms));
        }
        // Chunks are padded to an even size.
        const std::uint64_t next = body + size + (size & 1U);
        // The next chunk header must lie within the head, so a data chunk that starts beyond the
        // first kWavHeadBytes gives nothing.
        if (next > head.size()) {
            return std::nullopt;
        }
        at = static_cast<std::size_t>(next);
    }
    return std::nullopt;
}

} // namespace kv
