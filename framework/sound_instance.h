// One voice made from a sound effect. Made only by GqSoundEffect::CreateInstance;
// an instance without a voice (empty sound, no engine) does nothing on every call.
#pragma once

#include <memory>

#include "platform/audio/audio.h"

class GqSoundEffect;

class GqSoundInstance : public std::enable_shared_from_this<GqSoundInstance> {
public:
    ~GqSoundInstance();
    GqSoundInstance(const GqSoundInstance&) = delete;
    GqSoundInstance& operator=(const GqSoundInstance&) = delete;

    // Restarts from the beginning; keepAlive hands the instance to the audio
    // manager, which holds it until it has stopped.
    void Play(bool loop, bool keepAlive);
    void Stop();
    void SetVolume(float volume);
    // Octaves, -1 to 1.
    void SetPitch(float octaves);
    bool IsPlaying() const;

    bool HasVoice() const { return voice != nullptr; }

private:
    friend class GqSoundEffect;
    explicit GqSoundInstance(bool use3D) : use3D(use3D) {}

    std::unique_ptr<platform::audio::Voice> voice;
    std::shared_ptr<GqSoundEffect> sound;
    platform::audio::Emitter emitter;
    bool use3D = false;
};
