#include "platform/audio/wav_decoder.h"

#include <SDL.h>

#include <cstring>
#include <limits>

namespace platform::audio::detail {

namespace {

struct WavData {
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    SDL_AudioSpec layout{};

    ~WavData() { SDL_FreeWAV(bytes); }
};

bool ReadWav(const std::string& utf8Path, WavData& wav) {
    // A data chunk cut short is a broken file, not a shorter sound.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_RWops* file = SDL_RWFromFile(utf8Path.c_str(), "rb");
    if (file == nullptr) return false;
    return SDL_LoadWAV_RW(file, 1, &wav.layout, &wav.bytes, &wav.length) != nullptr;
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

    Pcm16 pcm;
    pcm.channels = channels;
    pcm.rate = wav.layout.freq;
    const std::size_t frames = converted / (sizeof(std::int16_t) * channels);
    pcm.samples.resize(frames * channels);
    std::memcpy(pcm.samples.data(), work.data(), pcm.samples.size() * sizeof(std::int16_t));
    return pcm;
}

}  // namespace

std::optional<Pcm16> DecodeWavFile(const std::string& utf8Path) {
    WavData wav;
    if (!ReadWav(utf8Path, wav)) return std::nullopt;
    if (wav.length == 0 || wav.layout.channels == 0 || wav.layout.freq <= 0) return std::nullopt;
    std::optional<Pcm16> pcm = ConvertToPcm16(wav);
    if (!pcm || pcm->samples.empty()) return std::nullopt;
    return pcm;
}

}  // namespace platform::audio::detail
