// The collected weapon parts and the equipped combination.
// (Filled in with the save files.)
#pragma once

class CWeaponPartsInventory {
public:
    static CWeaponPartsInventory* GetInstance() {
        static CWeaponPartsInventory instance;
        return &instance;
    }

    bool Load() { return true; }
};
