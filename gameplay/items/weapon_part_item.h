// The weapon part that lies on each special floor of the endless mode: a part
// of random kind and type, levelled by the floor, that goes to the collection
// when the player takes it.
#pragma once

#include "gameplay/items/base_item.h"
#include "gameplay/items/item_body.h"
#include "gameplay/weapon/weapon_part_data.h"
#include "screens/hud/get_weapon_gui.h"

class CWeaponPartItem : public CBaseItem {
public:
    void Draw() override;
    void Update() override;
    void UpdateMatrix() override;
    // Makes the part from the floor number (set it first), then shows its
    // icon; alive and enabled, at (0, -200).
    void Init() override;
    void StopSound() override { body.StopSound(); }

    // A part of random kind and type at level floor - 1 or floor (not below 0).
    void RandomPart();
    // The stats of a part of that kind, type and level.
    static WeaponPartData MakePart(int kind, int type, int level);

    const WeaponPartData& GetPart() const { return part; }
    const ItemBody& GetBody() const { return body; }
    const GetWeaponGUI& GetBanner() const { return banner; }

private:
    ItemBody body;
    GetWeaponGUI banner;
    WeaponPartData part;
};
