/*
 * Captures the samples rendered during a number of audio updates and reduces them to a loudness
 * and a pitch. Both public functions measure through HearUpdates, so their results can be compared
 * when the update counts match.
 */
#include "tests/support/loopback_listener.h"

#include <cmath>
#include <vector>

#include "framework/audio_manager.h"
#include "framework/resource_manager.h"
#include "framework/sound_effect.h"
#include "framework/sound_instance.h"
#include "platform/audio/testing.h"

namespace test_support {

namespace {

namespace audio_testing = platform::audio::testing;

Heard HearSamples(const std::vector<float>& samples, std::size_t first) {
    constexpr std::size_t kStep = audio_testing::kLoopbackChannels;
    double energy = 0.0;
    int rises = 0;
    std::size_t frames = 0;
    for (std::size_t i = first; i < samples.size(); i += kStep, ++frames) {
        energy += samples[i] * samples[i];
        // The first frame has no earlier one to compare with, so it cannot count as a rise.
        if (i >= first + kStep && samples[i - kStep] < 0.0f && samples[i] >= 0.0f) ++rises;
    }
    if (frames == 0) return {};
    // Rises divided by the time heard: 220 rises in half a second of frames give 440 Hz.
    return {std::sqrt(energy / static_cast<double>(frames)),
            rises * static_cast<double>(audio_testing::kLoopbackRate) / static_cast<double>(frames)};
}

}  // namespace

Heard HearUpdates(int updates) {
    audio_testing::CaptureRenderedSamples(true);
    // Marks where this call's samples begin, so those already captured are left out.
    const std::size_t first = audio_testing::RenderedSamples().size();
    for (int i = 0; i < updates; ++i) GqAudioManager::GetInstance()->Update();
    return HearSamples(audio_testing::RenderedSamples(), first);
}

Heard HearAtFullVolume(const char* path, int updates) {
    const std::shared_ptr<GqSoundEffect> sound = GqResourceManager::GetInstance()->GetSound(path);
    const std::shared_ptr<GqSoundInstance> voice = sound->CreateInstance(false);
    voice->Play(false, true);
    const Heard heard = HearUpdates(updates);
    voice->Stop();
    return heard;
}

}  // namespace test_support
