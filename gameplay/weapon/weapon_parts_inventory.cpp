#include "gameplay/weapon/weapon_parts_inventory.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace {

constexpr int kAssult = static_cast<int>(WeaponKind::Assult);

// What every collection starts from: an assault stock, body and barrel.
constexpr WeaponPartData kDefaultStock{0, kAssult, 0, 0, 0, 8, 0, 0.0f, 0, 0.0f};
constexpr WeaponPartData kDefaultBody{0, kAssult, 1, 0, 50, 0, 1, 0.0f, 0, 0.0f};
// Together the three defaults give reload 0 + 50 + 0 = 50, Atk 8 + 0 + 7 = 15 and Def 0 + 1 + 1 =
// 2.
constexpr WeaponPartData kDefaultBarrel{0, kAssult, 2, 0, 0, 7, 1, 0.0f, 0, 0.0f};

// Adds in 64 bits, where three ints cannot overflow, and clamps once at the end. INT_MAX + 1 + 0
// gives INT_MAX, while INT_MAX + 1 - 5 still gives the exact INT_MAX - 4.
int SaturatingSum(int a, int b, int c) {
    const std::int64_t sum = std::int64_t{a} + b + c;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

// The defaults carry id 0, which is right only as the first entry, hence the test for an empty
// list.
void AddDefaultIfEmpty(std::vector<WeaponPartData>& list, const WeaponPartData& part) {
    if (list.empty()) list.push_back(part);
}

}  // namespace

CWeaponPartsInventory* CWeaponPartsInventory::GetInstance() {
    static CWeaponPartsInventory instance;
    return &instance;
}

void CWeaponPartsInventory::Load() {
    if (unsavedChanges && !standIns) {
        Save();
        return;
    }
    // One hold over the read and the save that may follow it, so that no
    // other copy's Save lands in between and is written over.
    const platform::FileLock lock = CSaveDataLoader::LockSaveFolder();
    if (lock.Busy()) {
        if (!folderRead && !standIns) {
            standIns = true;
            AddDefaultsToEmptyLists();
            EquipFirstParts();
        }
        return;
    }
    loader.Clear();
    const CSaveDataLoader::ReadResult read =
        loader.LoadAll(kStockSavePath, kBodySavePath, kBarrelSavePath, kCustomSavePath);
    // Every Save holds the lock while its temporary files exist, so any seen
    // now belongs to a Save that never ended.
    if (lock.Held()) CSaveDataLoader::RemoveLeftoverTemporaries();

    using Outcome = CSaveDataLoader::FileOutcome;
    bool merged = false;
    if (read.stock == Outcome::Read) merged = TakeReadList(stocks, loader.GetStocks()) || merged;
    if (read.body == Outcome::Read) merged = TakeReadList(bodies, loader.GetBodies()) || merged;
    if (read.barrel == Outcome::Read) merged = TakeReadList(barrels, loader.GetBarrels()) || merged;
    loader.Clear();
    keptFiles = {read.stock == Outcome::Kept, read.body == Outcome::Kept, read.barrel == Outcome::Kept,
                 read.custom == Outcome::Kept};
    folderRead = true;
    standIns = false;

    if (!read.All()) AddDefaultsToEmptyLists();
    if (read.custom == Outcome::Read) {
        custom = loader.GetCustom();
        // A record naming a part its list does not hold describes no gun, and
        // one whose parts file was lost holds the sums of parts that are gone:
        // either is rebuilt from the parts it now names.
        const bool fitted = CSaveDataLoader::FitIndicesToLists(custom, Count(PartType::Stock), Count(PartType::Body),
                                                               Count(PartType::Barrel));
        if (fitted || !read.All()) Recompute();
    } else {
        EquipFirstParts();
    }
    // Parts picked up while another copy held the folder live in memory only
    // until they are saved, and a program ended from the title saves nothing.
    if (!read.All() || merged) unsavedChanges = !WriteFilesUnderLock(SaveTexts());
}

bool CWeaponPartsInventory::Save() {
    // Made before the folder is locked, which is then held for the disk alone.
    const std::array<std::string, 4> texts = SaveTexts();
    unsavedChanges = !WriteFiles(texts);
    return !unsavedChanges;
}

std::array<std::string, 4> CWeaponPartsInventory::SaveTexts() const {
    return {CSaveDataLoader::FormatParts(stocks), CSaveDataLoader::FormatParts(bodies),
            CSaveDataLoader::FormatParts(barrels), CSaveDataLoader::FormatCustom(custom)};
}

bool CWeaponPartsInventory::WriteFiles(const std::array<std::string, 4>& texts) const {
    if (standIns) return false;
    const platform::FileLock lock = CSaveDataLoader::LockSaveFolder();
    if (lock.Busy()) return false;
    return WriteFilesUnderLock(texts);
}

// While a file is kept, the disk holds parts that memory lacks, and a
// "Custom.dat" written now would name them by lists they are not in: the four
// files are written together or not at all, so none is written, and the lists
// stay in memory as after any failed save.
bool CWeaponPartsInventory::WriteFilesUnderLock(const std::array<std::string, 4>& texts) const {
    if (std::find(keptFiles.begin(), keptFiles.end(), true) != keptFiles.end()) return false;
    return CSaveDataLoader::WriteSaveFiles(texts);
}

bool CWeaponPartsInventory::AddPart(WeaponPartData part) {
    if (!IsValidPartType(part.type)) return false;
    std::vector<WeaponPartData>* list = ListOf(static_cast<PartType>(part.type));
    // The id is taken before the append, so a list of 3 parts gives the new one id 3; whatever id
    // the caller set is overwritten.
    part.id = static_cast<int>(list->size());
    list->push_back(part);
    return true;
}

// Returning a copy keeps the result valid when a later AddPart makes the list reallocate.
WeaponPartData CWeaponPartsInventory::GetPart(PartType type, int index) const {
    const std::vector<WeaponPartData>* list = ListOf(type);
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->size())) return {};
    return (*list)[index];
}

int CWeaponPartsInventory::Count(PartType type) const {
    const std::vector<WeaponPartData>* list = ListOf(type);
    return list == nullptr ? -1 : static_cast<int>(list->size());
}

void CWeaponPartsInventory::Select(PartType type, int index) {
    const std::vector<WeaponPartData>* list = ListOf(type);
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->size())) return;
    const int kind = (*list)[index].kind;
    // No default case is needed, because a type outside the three has already returned on the null
    // list.
    switch (type) {
        case PartType::Stock:
            custom.stockIndex = index;
            custom.stockKind = kind;
            break;
        case PartType::Body:
            custom.bodyIndex = index;
            custom.bodyKind = kind;
            break;
        case PartType::Barrel:
            custom.barrelIndex = index;
            custom.barrelKind = kind;
            break;
    }
}

// Replaces the whole record. GetPart hands over copies, so custom can be read and assigned in one
// statement. For an empty list the index becomes -1, the kind 0, and the part adds nothing to the
// sums.
void CWeaponPartsInventory::Recompute() {
    // An index outside its list (an empty list) gives the empty record.
    custom = Combine(GetPart(PartType::Stock, custom.stockIndex), GetPart(PartType::Body, custom.bodyIndex),
                     GetPart(PartType::Barrel, custom.barrelIndex));
}

// The part types are not checked, so the caller must keep the order stock, body, barrel. Only the
// int sums saturate; the two float fields are added plainly.
WeaponCustomData CWeaponPartsInventory::Combine(const WeaponPartData& stock, const WeaponPartData& body,
                                                const WeaponPartData& barrel) {
    WeaponCustomData record;
    record.stockIndex = stock.id;
    record.bodyIndex = body.id;
    record.barrelIndex = barrel.id;
    record.stockKind = stock.kind;
    record.bodyKind = body.kind;
    record.barrelKind = barrel.kind;
    record.reload = SaturatingSum(stock.reload, body.reload, barrel.reload);
    record.Atk = SaturatingSum(stock.Atk, body.Atk, barrel.Atk);
    record.Def = SaturatingSum(stock.Def, body.Def, barrel.Def);
    record.reserved = stock.reserved + body.reserved + barrel.reserved;
    record.Heal = SaturatingSum(stock.Heal, body.Heal, barrel.Heal);
    record.Tension = stock.Tension + body.Tension + barrel.Tension;
    return record;
}

std::vector<WeaponPartData>* CWeaponPartsInventory::ListOf(PartType type) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is allowed since this overload runs only on a non-const object.
    return const_cast<std::vector<WeaponPartData>*>(std::as_const(*this).ListOf(type));
}

const std::vector<WeaponPartData>* CWeaponPartsInventory::ListOf(PartType type) const {
    switch (type) {
        case PartType::Stock: return &stocks;
        case PartType::Body: return &bodies;
        case PartType::Barrel: return &barrels;
    }
    // Reached when a number outside the enumerators was cast to PartType; callers test for null.
    return nullptr;
}

// The parts picked up while the lists held stand-ins (after the default at
// the front) come after the parts read, as if they had been picked up then.
bool CWeaponPartsInventory::TakeReadList(std::vector<WeaponPartData>& list,
                                         const std::vector<WeaponPartData>& read) const {
    std::vector<WeaponPartData> picked;
    if (standIns && !list.empty()) picked.assign(list.begin() + 1, list.end());
    list = read;
    for (WeaponPartData part : picked) {
        part.id = static_cast<int>(list.size());
        list.push_back(part);
    }
    return !picked.empty();
}

void CWeaponPartsInventory::AddDefaultsToEmptyLists() {
    AddDefaultIfEmpty(stocks, kDefaultStock);
    AddDefaultIfEmpty(bodies, kDefaultBody);
    AddDefaultIfEmpty(barrels, kDefaultBarrel);
}

void CWeaponPartsInventory::EquipFirstParts() {
    custom.stockIndex = 0;
    custom.bodyIndex = 0;
    custom.barrelIndex = 0;
    // Fills in the kinds and sums that belong to the indices just set.
    Recompute();
}
