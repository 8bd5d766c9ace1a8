/*
 * Loads a menu sound and replays it through an instance of its own.
 */
#include "screens/title/menu_sound.h"

#include "framework/resource_manager.h"
#include "framework/sound_effect.h"
#include "framework/sound_instance.h"

void MenuSound::Load(const char* path) {
    effect = GqResourceManager::GetInstance()->GetSound(path);
    // With no effect the instance is null, and Play then does nothing.
    instance = effect ? effect->CreateInstance(false) : nullptr;
    if (instance) instance->SetVolume(volume);
}

void MenuSound::Play() const {
    if (instance) instance->Play(false, true);
}
