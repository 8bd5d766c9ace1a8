#include "gameplay/items/weapon_part_item.h"

#include <algorithm>

#include "framework/random.h"
#include "gameplay/weapon/weapon_parts_inventory.h"

namespace {

constexpr float kLevelMultiplier = 1.1f;
constexpr int kBodyReload = 50;

// Per kind: the stock's attack base, then the barrel's defence, heal and
// tension per level and its attack base (none: the barrel adds no attack).
struct KindStats {
    float stockAtk;
    float barrelDef;
    float barrelHeal;
    float barrelTension;
    bool barrelHasAtk;
    float barrelAtk;
};
constexpr KindStats kKindStats[kWeaponKindCount] = {
    {8.0f, 0.3f, 0.2f, 0.05f, false, 0.0f},   // Assult
    {8.0f, 0.35f, 0.3f, 0.06f, true, 4.0f},   // ShotGun
    {13.0f, 0.2f, 0.3f, 0.07f, true, 8.0f},   // Sniper
    {2.0f, 0.4f, 0.85f, 0.03f, false, 0.0f},  // EnergyAssult
    {5.0f, 0.5f, 0.9f, 0.04f, true, 4.0f},    // EnergyShotGun
    {5.0f, 0.2f, 0.3f, 0.03f, false, 0.0f},   // Homing
};

}  // namespace

void CWeaponPartItem::Init() {
    RandomPart();
    InitPickUp(true, WeaponPartTexturePath(part.kind, part.type));
}

void CWeaponPartItem::RandomPart() {
    GqRandom* random = GqRandom::GetInstance();
    // The draws are taken in this order.
    const int kind = random->RandomInt(0, kWeaponKindCount - 1);
    const int type = random->RandomInt(0, kPartTypeCount - 1);
    const int level = random->RandomInt(std::max(floor - 1, 0), floor);
    part = MakePart(kind, type, level);
}

// Every product and sum in single precision, truncated toward zero for the
// integer fields.
WeaponPartData CWeaponPartItem::MakePart(int kind, int type, int level) {
    WeaponPartData made;
    made.id = -1;
    made.kind = kind;
    made.type = type;
    made.level = level;
    if (!IsValidWeaponKind(kind)) return made;
    const KindStats& stats = kKindStats[kind];
    const float L = static_cast<float>(level);
    switch (static_cast<PartType>(type)) {
        case PartType::Stock:
            made.Atk = static_cast<int>(kLevelMultiplier * L + stats.stockAtk);
            break;
        case PartType::Body:
            made.reload = kBodyReload;
            break;
        case PartType::Barrel:
            made.Def = static_cast<int>(stats.barrelDef * L);
            made.Heal = static_cast<int>(stats.barrelHeal * L);
            made.Tension = stats.barrelTension * L;
            made.reserved = 0.0f;
            if (stats.barrelHasAtk) made.Atk = static_cast<int>(kLevelMultiplier * L + stats.barrelAtk);
            break;
    }
    return made;
}

bool CWeaponPartItem::Take() { return CWeaponPartsInventory::GetInstance()->AddPart(part); }
