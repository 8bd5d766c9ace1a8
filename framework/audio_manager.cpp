/*
 * Holds the one audio engine and shares ownership of kept sounds until an Update finds them
 * silent. Update and StopAll return at once while no engine exists, so Init has to succeed before
 * they do anything.
 */
#include "framework/audio_manager.h"

#include "framework/sound_instance.h"

GqAudioManager* GqAudioManager::GetInstance() {
    static GqAudioManager instance;
    return &instance;
}

GqAudioManager::~GqAudioManager() { Release(); }

bool GqAudioManager::Init() {
    playing.clear();
    // The old engine goes before its successor is made, so the two never coexist.
    engine.reset();
    engine = platform::audio::Engine::Create();
    if (!engine) return false;
    listener.front = {0.0f, 0.0f, 1.0f};
    return true;
}

void GqAudioManager::Update() {
    if (!engine) return;
    // A lost output device is not recovered: the sounds simply fall silent.
    engine->Update();
    for (auto it = playing.begin(); it != playing.end();) {
        if (it->second->IsPlaying()) {
            ++it;
        } else {
            it = playing.erase(it);
        }
    }
}

void GqAudioManager::StopAll() {
    if (!engine) return;
    for (auto& entry : playing) entry.second->Stop();
}

void GqAudioManager::AddPlaying(const std::shared_ptr<GqSoundInstance>& instance) {
    if (!instance) return;
    // Keyed by address: adding an instance twice keeps one entry.
    playing[instance.get()] = instance;
}

void GqAudioManager::Release() {
    // Kept instances are let go while the engine still exists.
    playing.clear();
    engine.reset();
}
