// Small WAV files written by the tests themselves.
#pragma once

#include <cstdint>
#include <vector>

namespace test_support {

enum class WavSampleFormat { kU8, kS16, kF32 };

struct Tone {
    double frequency = 440.0;
    double seconds = 1.0;
    int rate = 22050;
    int channels = 1;
    WavSampleFormat format = WavSampleFormat::kS16;
    double amplitude = 0.5;
};

// The bytes of a complete WAV file holding a sine tone.
std::vector<std::uint8_t> ToneWav(const Tone& tone);

}  // namespace test_support
