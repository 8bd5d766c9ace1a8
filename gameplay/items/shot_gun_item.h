// The shotgun the boss of the last simple-mode floor leaves behind. It waits
// disabled on the boss's cell until the map manager enables it; taking it
// shows the new-weapon banner.
#pragma once

#include "gameplay/items/weapon_pick_up.h"

class CShotGunItem : public CWeaponPickUp {
public:
    // Alive but not enabled, at (0, -200).
    void Init() override;

private:
    bool Take() override { return true; }
};
