// The records of weapon parts and of the equipped combination, the two code
// sets they use, and the table of part images.
#pragma once

// A part's look and, for bodies and barrels, how the gun behaves.
enum class WeaponKind : int {
    Assult = 0,
    ShotGun = 1,
    Sniper = 2,
    EnergyAssult = 3,
    EnergyShotGun = 4,
    Homing = 5,
};
inline constexpr int kWeaponKindCount = 6;

// Selects the list, the save file and the image column.
enum class PartType : int {
    Stock = 0,
    Body = 1,
    Barrel = 2,
};
inline constexpr int kPartTypeCount = 3;

inline bool IsValidWeaponKind(int kind) { return kind >= 0 && kind < kWeaponKindCount; }
inline bool IsValidPartType(int type) { return type >= 0 && type < kPartTypeCount; }

// One part. The field order is also the field order of the save files.
// A default-constructed record is the empty one that stands for no part.
struct WeaponPartData {
    int id = -1;  // position in its list
    int kind = 0;
    int type = 0;
    int level = 0;
    int reload = 0;  // frames
    int Atk = 0;
    int Def = 0;
    float reserved = 0.0f;  // summed and saved, read by nothing in play
    int Heal = 0;
    float Tension = 0.0f;

    bool operator==(const WeaponPartData&) const = default;
};

// The equipped combination: which part of each list, their kinds, and the sums
// of their stats that play uses. Field order as in "Custom.dat".
struct WeaponCustomData {
    int stockIndex = 0;
    int bodyIndex = 0;
    int barrelIndex = 0;
    int stockKind = 0;
    int bodyKind = 0;
    int barrelKind = 0;
    int reload = 0;
    int Atk = 0;
    int Def = 0;
    float reserved = 0.0f;
    int Heal = 0;
    float Tension = 0.0f;

    bool operator==(const WeaponCustomData&) const = default;
};

// What the inventory and the loader hold before anything has been loaded.
inline constexpr WeaponCustomData kUnloadedCustom{-1, -1, -1, 0, 0, 0, 60, 0, 0, 0.0f, 0, 0.0f};

// Image of a part by kind (row) and type (column): "Data/Texture/Weapon/weapon/…".
extern const char* const kWeaponPartTextures[kWeaponKindCount][kPartTypeCount];
// The same table, safe for any pair: an empty path for a kind or type outside it.
const char* WeaponPartTexturePath(int kind, int type);
