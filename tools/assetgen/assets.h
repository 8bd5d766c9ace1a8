#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/image.h"

// The inventory: every file the game reads, with the function that makes it.
namespace assetgen {

struct TextureAsset {
    std::string path;  // relative to the run folder, spelled as the game asks for it
    int width = 0;
    int height = 0;
    std::function<Image()> make;
};

struct SoundAsset {
    std::string path;
    std::function<std::vector<float>()> make;  // mono samples at 44.1 kHz, -1..1
    bool music = false;                         // a long track (scheduled first)
};

using TextureList = std::vector<TextureAsset>;
using SoundList = std::vector<SoundAsset>;

// Sorted by path.
TextureList AllTextures();
SoundList AllSounds();

// The groups, one per source file.
void AddCharacterTextures(TextureList& out);
void AddWeaponTextures(TextureList& out);
void AddEffectTextures(TextureList& out);
void AddMapTextures(TextureList& out);
void AddHudTextures(TextureList& out);
void AddRadioTextures(TextureList& out);
void AddMenuTextures(TextureList& out);
void AddScreenTextures(TextureList& out);

void AddEffectSounds(SoundList& out);
void AddMusic(SoundList& out);

}  // namespace assetgen
