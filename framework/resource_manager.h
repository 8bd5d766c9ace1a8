// Textures and sounds shared by path: the first request for a path loads the
// file, later requests get the same object. Paths are compared byte for byte,
// so another spelling of the same file is another entry. A file that cannot be
// read stays in the list as an empty object and is not tried again.
#pragma once

#include <memory>
#include <string>
#include <vector>

class GqSoundEffect;
class GqTexture;

class GqResourceManager {
public:
    struct TextureEntry {
        std::string path;
        std::shared_ptr<GqTexture> texture;
    };
    struct SoundEntry {
        std::string path;
        std::shared_ptr<GqSoundEffect> sound;
    };

    static GqResourceManager* GetInstance();

    std::shared_ptr<GqTexture> GetTexture(const char* path);
    std::shared_ptr<GqSoundEffect> GetSound(const char* path);
    TextureEntry FindOrLoadTexture(const char* path);
    SoundEntry FindOrLoadSound(const char* path);

    // Drops every entry that nobody but the cache holds.
    void ReleaseUnused();

    const std::vector<TextureEntry>& GetTextures() const { return textures; }
    const std::vector<SoundEntry>& GetSounds() const { return sounds; }

private:
    GqResourceManager() = default;

    // Destroyed in reverse: the sounds first, then the textures.
    std::vector<TextureEntry> textures;
    std::vector<SoundEntry> sounds;
};
