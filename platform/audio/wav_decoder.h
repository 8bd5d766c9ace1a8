// WAV files decoded by SDL into 16-bit samples that OpenAL takes as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::audio::detail {

// The longest sound taken from a file. The game's longest track is a minute.
inline constexpr int kMaxSoundSeconds = 600;

struct Pcm16 {
    std::vector<std::int16_t> samples;  // interleaved
    int channels = 0;                   // 1 or 2
    int rate = 0;
};

// The bytes of a whole WAV file. Empty for an empty, truncated or unreadable
// file, a format SDL does not decode, a file without samples or one longer
// than kMaxSoundSeconds.
std::optional<Pcm16> DecodeWav(const std::uint8_t* data, std::size_t size);
// The same for a file read whole; empty as well for a file that cannot be read.
std::optional<Pcm16> DecodeWavFile(const std::string& utf8Path);

}  // namespace platform::audio::detail
