// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// WAV files made in a test: a header with the fields a case needs, and silence as the sound.

#include <cstdint>
#include <fstream>
#include <string>

namespace kv::test {

struct WavFormat {
    std::uint16_t tag = 1; // PCM
    std::uint16_t channels = 2;
    std::uint32_t sampleRate = 22050;
    std::uint16_t bitsPerSample = 16;
    std::uint32_t dataBytes = 88200;     // bytes of sound present in the file
    std::int64_t declaredDataBytes = -1; // what the data chunk claims; -1: dataBytes
    std::string chunkBeforeFormat;       // a whole chunk put before "fmt "
    std::int64_t byteRateOverride = -1;  // -1: rate x block size
};

// The default format with one change: With([](WavFormat& s) { s.channels = 1; }).
template <typename Change> WavFormat With(Change change) {
    WavFormat format;
    change(format);
    return format;
}

inline void PutLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

inline std::string WavBytes(const WavFormat& format) {
    const std::uint16_t block = format.channels * (format.bitsPerSample / 8);
    const std::uint32_t byteRate = format.byteRateOverride >= 0
                                       ? static_cast<std::uint32_t>(format.byteRateOverride)
                                       : format.sampleRate * block;
    std::string out = "RIFF";
    PutLittle(out, 0, 4); // the RIFF size is not read
    out += "WAVE";
    out += format.chunkBeforeFormat;
    out += "fmt ";
    PutLittle(out, 16, 4);
    PutLittle(out, format.tag, 2);
    PutLittle(out, format.channels, 2);
    PutLittle(out, format.sampleRate, 4);
    PutLittle(out, byteRate, 4);
    PutLittle(out, block, 2);
    PutLittle(out, format.bitsPerSample, 2);
    out += "data";
    PutLittle(out,
              static_cast<std::uint32_t>(format.declaredDataBytes >= 0 ? format.declaredDataBytes
                                                                       : format.dataBytes),
              4);
    out.append(format.dataBytes, '\0');
    return out;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace kv::test
