#include "framework/resource_manager.h"

#include "framework/sound_effect.h"
#include "framework/texture.h"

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

std::shared_ptr<GqTexture> GqResourceManager::GetTexture(const char* path) {
    return FindOrLoadTexture(path).texture;
}

std::shared_ptr<GqSoundEffect> GqResourceManager::GetSound(const char* path) {
    return FindOrLoadSound(path).sound;
}

// The result of Load is not looked at: a file that cannot be read keeps its
// empty entry until the entry is dropped.
GqResourceManager::TextureEntry GqResourceManager::FindOrLoadTexture(const char* path) {
    for (const TextureEntry& entry : textures) {
        if (entry.path == path) return entry;
    }
    TextureEntry& entry = textures.emplace_back();
    entry.texture = std::make_shared<GqTexture>();
    entry.path = path;
    entry.texture->Load(path, false, false, false);
    return entry;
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
    EraseUnheld(textures, &TextureEntry::texture, [](GqTexture& texture) { texture.Release(); });
    // Sounds need no release: dropping the last handle frees the data.
    EraseUnheld(sounds, &SoundEntry::sound, [](GqSoundEffect&) {});
}
