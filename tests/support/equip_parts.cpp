/*
 * Adds one new part per type to the shared inventory, selects each as it goes in, and recomputes
 * once at the end, when all three selections are in place.
 */
#include "tests/support/equip_parts.h"

#include "gameplay/weapon/weapon_parts_inventory.h"

namespace test_support {

void EquipParts(int stockKind, int bodyKind, int barrelKind, int reload) {
    CWeaponPartsInventory* inventory = CWeaponPartsInventory::GetInstance();
    const struct {
        PartType type;
        int kind;
        int reload;
    } parts[] = {{PartType::Stock, stockKind, 0}, {PartType::Body, bodyKind, reload}, {PartType::Barrel, barrelKind, 0}};
    for (const auto& part : parts) {
        WeaponPartData data;
        data.kind = part.kind;
        data.type = static_cast<int>(part.type);
        data.reload = part.reload;
        inventory->AddPart(data);
        // With three parts of the type after the add, index 2 is selected, so this relies on
        // AddPart appending.
        inventory->Select(part.type, inventory->Count(part.type) - 1);
    }
    inventory->Recompute();
}

}  // namespace test_support
