/*
 * Builds a WAV file in memory: a 44-byte header followed by the samples of a sine wave. ToneWav
 * derives the sizes first, because the header states them ahead of the data, and then appends
 * through the Put helpers, which write numbers low byte first as RIFF requires.
 */
#include "tests/support/sound_fixtures.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace test_support {

namespace {

void PutU16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// The array type admits only five-element arrays such as four-letter literals; the closing zero is
// not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Expects a value from -1 to 1; a larger one would wrap in the integer formats.
void PutSample(std::vector<std::uint8_t>& out, WavSampleFormat format, double value) {
    switch (format) {
        case WavSampleFormat::kU8:
            // 8-bit WAV samples are unsigned with silence at 128: 0.5 gives 191.5, rounded to 192,
            // and -1 gives 1.
            out.push_back(static_cast<std::uint8_t>(std::lround(128.0 + 127.0 * value)));
            break;
        case WavSampleFormat::kS16:
            PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(32767.0 * value))));
            break;
        case WavSampleFormat::kF32: {
            const float f = static_cast<float>(value);
            // Copies the float's bit pattern, as a cast would convert the number instead.
            std::uint32_t bits = 0;
            std::memcpy(&bits, &f, sizeof bits);
            PutU32(out, bits);
            break;
        }
    }
}

unsigned BytesPerSample(WavSampleFormat format) {
    switch (format) {
        case WavSampleFormat::kU8: return 1;
        case WavSampleFormat::kS16: return 2;
        case WavSampleFormat::kF32: return 4;
    }
    // Reached only by a value outside the enumerators.
    return 2;
}

}  // namespace

std::vector<std::uint8_t> ToneWav(const Tone& tone) {
    const unsigned sampleBytes = BytesPerSample(tone.format);
    const unsigned blockAlign = sampleBytes * tone.channels;
    // The default tone has 22050 frames of 2 bytes, so dataBytes is 44100.
    const auto frames = static_cast<std::uint32_t>(std::lround(tone.seconds * tone.rate));
    const std::uint32_t dataBytes = frames * blockAlign;

    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data chunk's header make 36.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    // Format tag 3 is IEEE float, 1 is integer PCM.
    PutU16(out, tone.format == WavSampleFormat::kF32 ? 3 : 1);
    PutU16(out, tone.channels);
    PutU32(out, tone.rate);
    PutU32(out, tone.rate * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, sampleBytes * 8);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double value =
            tone.amplitude * std::sin(2.0 * std::numbers::pi * tone.frequency * i / tone.rate);
        // The channels of a frame are interleaved and carry the same value.
        for (int c = 0; c < tone.channels; ++c) PutSample(out, tone.format, value);
    }
    return out;
}

}  // namespace test_support
