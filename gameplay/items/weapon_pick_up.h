// What the two weapon pick-ups (the boss's shotgun and the special floors'
// weapon part) share: a 70 × 70 picture on the weapon-item layer with its
// shadow and sparkles, and the new-weapon banner in screen space, which shows
// wherever the item lies once it is taken.
#pragma once

#include "gameplay/items/base_item.h"
#include "gameplay/items/item_body.h"
#include "screens/hud/get_weapon_gui.h"

class CWeaponPickUp : public CBaseItem {
public:
    void Draw() override;
    void Update() override;
    void UpdateMatrix() override;
    void StopSound() override { body.StopSound(); }

    const ItemBody& GetBody() const { return body; }
    const GetWeaponGUI& GetBanner() const { return banner; }

protected:
    // Alive, enabled or not, at (0, -200), the banner readied, the picture
    // fetched.
    void InitPickUp(bool startEnabled, const char* texturePath);
    // What taking the item does beyond its sound and sparkles; true shows the
    // banner.
    virtual bool Take() = 0;

private:
    ItemBody body;
    GetWeaponGUI banner;
};
