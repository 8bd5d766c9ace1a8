#include "tools/assetgen/assets.h"
namespace assetgen {
void AddScreenTextures(TextureList&) {}
void AddEffectSounds(SoundList&) {}
void AddMusic(SoundList&) {}
}
