// WAV files decoded by SDL into 16-bit samples that OpenAL takes as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::audio::detail {

struct Pcm16 {
    std::vector<std::int16_t> samples;  // interleaved
    int channels = 0;                   // 1 or 2
    int rate = 0;
};

// Empty for a missing, empty, truncated or unreadable file, a format SDL does
// not decode, or a file without samples.
std::optional<Pcm16> DecodeWavFile(const std::string& utf8Path);

}  // namespace platform::audio::detail
