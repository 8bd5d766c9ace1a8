// The shotgun the boss of the last simple-mode floor leaves behind. It waits
// disabled on the boss's cell until the map manager enables it; taking it
// shows the new-weapon banner.
#pragma once

#include "gameplay/items/base_item.h"
#include "gameplay/items/item_body.h"
#include "screens/hud/get_weapon_gui.h"

class CShotGunItem : public CBaseItem {
public:
    void Draw() override;
    void Update() override;
    void UpdateMatrix() override;
    // Alive but not enabled, at (0, -200).
    void Init() override;
    void StopSound() override { body.StopSound(); }

    const ItemBody& GetBody() const { return body; }
    const GetWeaponGUI& GetBanner() const { return banner; }

private:
    ItemBody body;
    GetWeaponGUI banner;
};
