/*
 * Provides empty bodies for two sound-list functions, which add nothing.
 */
#include "tools/assetgen/assets.h"
namespace assetgen {
void AddEffectSounds(SoundList&) {}
void AddMusic(SoundList&) {}
}
