// The collected weapon parts (one list per part type) and the equipped
// combination, loaded from and saved to the save files.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "gameplay/weapon/save_data_loader.h"
#include "gameplay/weapon/weapon_part_data.h"

class CWeaponPartsInventory {
public:
    static CWeaponPartsInventory* GetInstance();

    // Reads the lists and the equipped combination. Each file counts on its
    // own: a list whose file cannot be read keeps what it holds, an empty one
    // then gets its default part, a missing "Custom.dat" equips the first
    // parts, and the files are written back under the same hold of the save
    // folder's lock as the read. A file that exists but cannot be read is set
    // aside first; one that could not be read only for the moment, or cannot
    // even be set aside, stays as it is, and while it does no file is written.
    // Parts picked up while another copy held the folder are saved by the
    // Load that adds them to the parts read. After a failed save the lists in
    // memory are newer than the files: they are kept and the save is retried.
    // While another copy of the game keeps the save folder locked nothing is
    // read: the lists stay, and a first Load gives the defaults to play with,
    // which are never saved over the files; the next Load reads them.
    void Load();
    // Writes all four files together under the save folder's lock; true only
    // when all four were replaced, and none is when one cannot be.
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
    // True when parts picked up with stand-ins were added to those read.
    bool TakeReadList(std::vector<WeaponPartData>& list, const std::vector<WeaponPartData>& read) const;
    std::array<std::string, 4> SaveTexts() const;
    bool WriteFiles(const std::array<std::string, 4>& texts) const;
    bool WriteFilesUnderLock(const std::array<std::string, 4>& texts) const;

    std::vector<WeaponPartData> stocks;
    std::vector<WeaponPartData> bodies;
    std::vector<WeaponPartData> barrels;
    WeaponCustomData custom = kUnloadedCustom;
    CSaveDataLoader loader;
    bool unsavedChanges = false;
    // Set once a Load has read the save folder.
    bool folderRead = false;
    // The lists hold the defaults of a Load that found the folder locked by
    // another copy before this one had read it: saving them would write over
    // that copy's parts.
    bool standIns = false;
    // Files that exist but could not be read just now, or could neither be
    // read nor set aside, in the order Stock, Body, Barrel, Custom: their
    // parts are on disk only, so no file is written while they are kept.
    std::array<bool, 4> keptFiles{};
};
