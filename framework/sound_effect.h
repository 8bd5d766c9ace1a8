// One WAV file loaded in memory, shared by path through the resource cache.
// A file that cannot be loaded leaves an empty sound whose instances are silent.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio.h"

class GqSoundInstance;

class GqSoundEffect : public std::enable_shared_from_this<GqSoundEffect> {
public:
    static std::shared_ptr<GqSoundEffect> Create();

    // The path is narrow Shift-JIS text, as the game spells its asset paths.
    bool Load(const std::string& path);
    std::shared_ptr<GqSoundInstance> CreateInstance(bool use3D);

    bool IsEmpty() const { return effect == nullptr; }
    const std::string& GetPath() const { return path; }
    const platform::audio::Sound* GetEffect() const { return effect.get(); }

private:
    GqSoundEffect() = default;

    std::unique_ptr<platform::audio::Sound> effect;
    std::string path;
};
