#include "tools/assetgen/assets.h"
namespace assetgen {
void AddRadioTextures(TextureList&) {}
void AddMenuTextures(TextureList&) {}
void AddScreenTextures(TextureList&) {}
void AddEffectSounds(SoundList&) {}
void AddMusic(SoundList&) {}
}
