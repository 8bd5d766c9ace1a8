// Any bytes as a WAV file: what is accepted is mono or stereo 16-bit sound of
// whole frames, no longer than the longest sound the game takes, that fits an
// OpenAL buffer.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/audio/wav_decoder.h"
#include "tests/fuzz/fuzz_check.h"

using platform::audio::detail::DecodeWav;
using platform::audio::detail::kMaxSoundSeconds;
using platform::audio::detail::Pcm16;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<Pcm16> pcm = DecodeWav(data, size);
    if (!pcm) return 0;
    FUZZ_CHECK(pcm->channels == 1 || pcm->channels == 2);
    FUZZ_CHECK(pcm->rate > 0);
    FUZZ_CHECK(!pcm->samples.empty());
    FUZZ_CHECK(pcm->samples.size() % pcm->channels == 0);
    const std::size_t frames = pcm->samples.size() / pcm->channels;
    FUZZ_CHECK(frames <= std::size_t{kMaxSoundSeconds} * static_cast<std::size_t>(pcm->rate));
    FUZZ_CHECK(pcm->samples.size() * sizeof(std::int16_t) <= std::size_t{std::numeric_limits<int>::max()});
    return 0;
}
