/*
 * Loads a WAV file through the audio manager's engine and makes instances, each with its own
 * voice, that play the loaded data.
 */
#include "framework/sound_effect.h"

#include "framework/audio_manager.h"
#include "framework/sound_instance.h"
#include "framework/texture.h"
#include "platform/system.h"

std::shared_ptr<GqSoundEffect> GqSoundEffect::Create() {
    return std::shared_ptr<GqSoundEffect>(new GqSoundEffect());
}

bool GqSoundEffect::Load(const std::string& path) {
    const platform::audio::Engine* engine = GqAudioManager::GetInstance()->GetEngine();
    if (engine == nullptr) return false;
    const std::u16string widePath = ToWide(path, platform::CP_SHIFT_JIS);
    effect = platform::audio::Sound::LoadWav(*engine, widePath);
    if (!effect) {
        // A failed load has already replaced the former sound, so the path is cleared with it.
        this->path.clear();
        return false;
    }
    this->path = path;
    return true;
}

std::shared_ptr<GqSoundInstance> GqSoundEffect::CreateInstance(bool use3D) {
    std::shared_ptr<GqSoundInstance> instance(new GqSoundInstance(use3D));
    if (GqAudioManager::GetInstance()->GetEngine() != nullptr && effect) {
        // The instance shares ownership of this object, so the data its voice plays stays alive
        // after the cache lets go.
        instance->sound = shared_from_this();
        instance->voice = platform::audio::Voice::Create(*effect);
    }
    return instance;
}
