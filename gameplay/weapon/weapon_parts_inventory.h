// The collected weapon parts (one list per part type) and the equipped
// combination, loaded from and saved to the save files.
#pragma once

#include <vector>

#include "gameplay/weapon/save_data_loader.h"
#include "gameplay/weapon/weapon_part_data.h"

class CWeaponPartsInventory {
public:
    static CWeaponPartsInventory* GetInstance();

    // Reads the lists and the equipped combination. Each file counts on its
    // own: a list whose file cannot be read keeps what it holds, an empty one
    // then gets its default part, a missing "Custom.dat" equips the first
    // parts, and the files are written back. After a failed save the lists in
    // memory are newer than the files: they are kept and the save is retried.
    void Load();
    // Writes all four files; true only when all four were written.
    bool Save();
    // Appends a copy with id = its position; false (and nothing stored) for a
    // type outside Stock, Body and Barrel.
    bool AddPart(WeaponPartData part);
    // A copy of the part, or the empty record (id -1) for a bad type or index.
    WeaponPartData GetPart(PartType type, int index) const;
    // The number of parts of the type; -1 for a bad type.
    int Count(PartType type) const;
    // Equips the part (index and kind only, the sums wait for Recompute);
    // nothing for an index outside the list.
    void Select(PartType type, int index);
    // Rebuilds the equipped record from the parts at the equipped indices.
    void Recompute();
    WeaponCustomData GetCustom() const { return custom; }
    // The record the three parts would make, sums saturating.
    static WeaponCustomData Combine(const WeaponPartData& stock, const WeaponPartData& body,
                                    const WeaponPartData& barrel);

    // Set while the last save did not reach every file.
    bool HasUnsavedChanges() const { return unsavedChanges; }

private:
    std::vector<WeaponPartData>* ListOf(PartType type);
    const std::vector<WeaponPartData>* ListOf(PartType type) const;
    void AddDefaultsToEmptyLists();
    void EquipFirstParts();

    std::vector<WeaponPartData> stocks;
    std::vector<WeaponPartData> bodies;
    std::vector<WeaponPartData> barrels;
    WeaponCustomData custom = kUnloadedCustom;
    CSaveDataLoader loader;
    bool unsavedChanges = false;
};
