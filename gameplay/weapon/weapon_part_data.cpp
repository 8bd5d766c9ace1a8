/*
 * Maps a weapon kind and part type, given as plain ints, to the path of that part's image, with a
 * range check before the table is indexed.
 */
#include "gameplay/weapon/weapon_part_data.h"

// Joins two adjacent string literals at compile time, so the argument must itself be a literal.
#define QV_PART_IMAGE(file) "Data/Texture/Weapon/weapon/" file

// The file names differ in case from kind to kind; they are spelled as stored.
const char* const kWeaponPartTextures[kWeaponKindCount][kPartTypeCount] = {
    {QV_PART_IMAGE("AssultStock.png"), QV_PART_IMAGE("AssultBody.png"), QV_PART_IMAGE("AssultBarrel.png")},
    {QV_PART_IMAGE("shotgunStock.png"), QV_PART_IMAGE("shotgunBody.png"), QV_PART_IMAGE("shotgunBarrel.png")},
    {QV_PART_IMAGE("Sniperstock.png"), QV_PART_IMAGE("Sniperbody.png"), QV_PART_IMAGE("Sniperbarrel.png")},
    {QV_PART_IMAGE("EnergyAssultstock.png"), QV_PART_IMAGE("EnergyAssultbody.png"),
     QV_PART_IMAGE("EnergyAssultbarrel.png")},
    {QV_PART_IMAGE("EnergyShotGunStock.png"), QV_PART_IMAGE("EnergyShotGunBody.png"),
     QV_PART_IMAGE("EnergyShotGunBarrel.png")},
    {QV_PART_IMAGE("HomingStock.png"), QV_PART_IMAGE("HomingBody.png"), QV_PART_IMAGE("HomingBarrel.png")},
};

#undef QV_PART_IMAGE

const char* WeaponPartTexturePath(int kind, int type) {
    // Kind 0 with type 2 gives the path ending in AssultBarrel.png; kind 6 or type -1 gives an
    // empty string, so the result is never null.
    if (!IsValidWeaponKind(kind) || !IsValidPartType(type)) return "";
    return kWeaponPartTextures[kind][type];
}
