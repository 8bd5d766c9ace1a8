// The audio engine, and every sound instance started with keep-alive, held
// until an Update finds it stopped so that a sound can outlive its owner.
#pragma once

#include <map>
#include <memory>

#include "platform/audio/audio.h"

class GqSoundInstance;

class GqAudioManager {
public:
    static GqAudioManager* GetInstance();
    ~GqAudioManager();

    // False only when no engine can be made at all; no sound card is no failure.
    bool Init();
    void Update();
    // Stops every kept instance at once; the next Update drops them.
    void StopAll();
    void AddPlaying(const std::shared_ptr<GqSoundInstance>& instance);
    void Release();

    platform::audio::Engine* GetEngine() const { return engine.get(); }
    const std::map<GqSoundInstance*, std::shared_ptr<GqSoundInstance>>& GetPlaying() const {
        return playing;
    }

private:
    GqAudioManager() = default;

    std::unique_ptr<platform::audio::Engine> engine;
    platform::audio::Listener listener;
    std::map<GqSoundInstance*, std::shared_ptr<GqSoundInstance>> playing;
};
