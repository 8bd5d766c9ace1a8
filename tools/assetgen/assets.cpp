/*
 * Gathers the asset entries of the groups into one texture list and one sound list and sorts them
 * by path, so the order of the Add calls does not set the order of the result.
 */
#include "tools/assetgen/assets.h"

#include <algorithm>

namespace assetgen {

TextureList AllTextures() {
    TextureList list;
    AddCharacterTextures(list);
    AddWeaponTextures(list);
    AddEffectTextures(list);
    AddMapTextures(list);
    AddHudTextures(list);
    AddRadioTextures(list);
    AddMenuTextures(list);
    AddScreenTextures(list);
    // std::sort is not stable, so entries sharing a path could come out either way round.
    std::sort(list.begin(), list.end(), [](const TextureAsset& a, const TextureAsset& b) { return a.path < b.path; });
    return list;
}

SoundList AllSounds() {
    SoundList list;
    AddEffectSounds(list);
    AddMusic(list);
    std::sort(list.begin(), list.end(), [](const SoundAsset& a, const SoundAsset& b) { return a.path < b.path; });
    return list;
}

}  // namespace assetgen
