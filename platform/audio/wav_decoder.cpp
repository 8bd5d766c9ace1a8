#include "platform/audio/wav_decoder.h"

#include <SDL.h>

#include <cstring>
#include <limits>

#include "platform/file_bytes.h"

namespace platform::audio::detail {

namespace {

// The largest WAV file read: more than the longest sound taken
// (kMaxSoundSeconds) of 96 kHz stereo in 32-bit samples, 461 MB.
constexpr std::size_t kMaxSoundFileBytes = std::size_t{512} << 20;

struct WavData {
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    SDL_AudioSpec layout{};

    ~WavData() { SDL_FreeWAV(bytes); }
};

std::uint32_t Read32(const std::uint8_t* data) {
    std::uint32_t value = 0;
    std::memcpy(&value, data, sizeof value);
    return value;  // RIFF is little-endian, as is every machine this runs on
}

bool IsTag(const std::uint8_t* data, const char (&tag)[5]) { return std::memcmp(data, tag, 4) == 0; }

// SDL allocates the data chunk for the length its header states before
// reading it, however short the file. So the chunks are walked as SDL walks
// them (a RIFF header or a bare WAVE form, chunks padded to even lengths),
// and the first data chunk, the one SDL reads, must lie within the file.
bool DataChunkWithinFile(const std::uint8_t* data, std::size_t size) {
    std::size_t position = 0;
    if (size >= 12 && IsTag(data, "RIFF") && IsTag(data + 8, "WAVE")) {
        position = 12;
    } else if (size >= 4 && IsTag(data, "WAVE")) {
        position = 4;
    } else {
        return false;
    }
    while (size - position >= 8) {
        const std::size_t length = Read32(data + position + 4);
        const std::size_t body = position + 8;
        if (IsTag(data + position, "data")) return length <= size - body;
        if (length + (length & 1) > size - body) return false;
        position = body + length + (length & 1);
    }
    return false;
}

bool ReadWav(const std::uint8_t* data, std::size_t size, WavData& wav) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()) || !DataChunkWithinFile(data, size))
        return false;
    // A data chunk cut short is a broken file, not a shorter sound.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_RWops* file = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (file == nullptr) return false;
    return SDL_LoadWAV_RW(file, 1, &wav.layout, &wav.bytes, &wav.length) != nullptr;
}

bool WithinMaximumLength(const WavData& wav) {
    const std::uint64_t frameBytes = std::uint64_t{SDL_AUDIO_BITSIZE(wav.layout.format) / 8u} * wav.layout.channels;
    const std::uint64_t frames = wav.length / frameBytes;
    return frames <= std::uint64_t{kMaxSoundSeconds} * static_cast<std::uint64_t>(wav.layout.freq);
}

// Anything above stereo is mixed down: the game's sounds are mono or stereo.
std::optional<Pcm16> ConvertToPcm16(const WavData& wav) {
    const int channels = wav.layout.channels > 2 ? 2 : wav.layout.channels;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.layout.format, wav.layout.channels, wav.layout.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), wav.layout.freq) < 0) {
        return std::nullopt;
    }
    const std::size_t length = wav.length;
    if (length > static_cast<std::size_t>(std::numeric_limits<int>::max()) / cvt.len_mult) {
        return std::nullopt;
    }
    std::vector<Uint8> work(length * cvt.len_mult);
    std::memcpy(work.data(), wav.bytes, length);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
    const std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;

    const std::size_t frames = converted / (sizeof(std::int16_t) * channels);
    if (frames == 0) return std::nullopt;  // less than one frame of data
    Pcm16 pcm;
    pcm.channels = channels;
    pcm.rate = wav.layout.freq;
    pcm.samples.resize(frames * channels);
    std::memcpy(pcm.samples.data(), work.data(), pcm.samples.size() * sizeof(std::int16_t));
    return pcm;
}

}  // namespace

std::optional<Pcm16> DecodeWav(const std::uint8_t* data, std::size_t size) {
    WavData wav;
    if (!ReadWav(data, size, wav)) return std::nullopt;
    if (wav.length == 0 || wav.layout.channels == 0 || wav.layout.freq <= 0) return std::nullopt;
    if (!WithinMaximumLength(wav)) return std::nullopt;
    return ConvertToPcm16(wav);
}

std::optional<Pcm16> DecodeWavFile(const std::string& utf8Path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(utf8Path, kMaxSoundFileBytes, &bytes)) return std::nullopt;
    return DecodeWav(bytes.data(), bytes.size());
}

}  // namespace platform::audio::detail
