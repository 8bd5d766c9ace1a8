#include "framework/resource_manager.h"


#include "framework/sound_effect.h"

namespace {

// Erases in place the entries whose object only the cache holds, keeping the
// order of the rest.
template <typename Entry, typename Member, typename OnDrop>
void EraseUnheld(std::vector<Entry>& entries, Member member, OnDrop onDrop) {
    for (auto it = entries.begin(); it != entries.end();) {
        auto& handle = (*it).*member;
        if (handle.use_count() <= 1) {
            onDrop(*handle);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

GqResourceManager* GqResourceManager::GetInstance() {
    static GqResourceManager instance;
    return &instance;
}

std::shared_ptr<GqSoundEffect> GqResourceManager::GetSound(const char* path) {
    return FindOrLoadSound(path).sound;
}

GqResourceManager::SoundEntry GqResourceManager::FindOrLoadSound(const char* path) {
    for (const SoundEntry& entry : sounds) {
        if (entry.path == path) return entry;
    }
    SoundEntry& entry = sounds.emplace_back();
    entry.sound = GqSoundEffect::Create();
    entry.path = path;
    entry.sound->Load(path);
    return entry;
}

void GqResourceManager::ReleaseUnused() {
    // Sounds need no release: dropping the last handle frees the data.
    EraseUnheld(sounds, &SoundEntry::sound, [](GqSoundEffect&) {});
}
