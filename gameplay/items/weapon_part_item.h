// The weapon part that lies on each special floor of the endless mode: a part
// of random kind and type, levelled by the floor, that goes to the collection
// when the player takes it.
#pragma once

#include "gameplay/items/weapon_pick_up.h"
#include "gameplay/weapon/weapon_part_data.h"

class CWeaponPartItem : public CWeaponPickUp {
public:
    // Makes the part from the floor number (set it first), then shows its
    // icon; alive and enabled, at (0, -200).
    void Init() override;

    // A part of random kind and type at level floor - 1 or floor (not below 0).
    void RandomPart();
    // The stats of a part of that kind, type and level.
    static WeaponPartData MakePart(int kind, int type, int level);

    const WeaponPartData& GetPart() const { return part; }

private:
    // The part goes to the collection; the banner shows only if it was added.
    bool Take() override;

    WeaponPartData part;
};
