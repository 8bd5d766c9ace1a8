// Puts a combination of part kinds on the weapon-parts inventory in memory,
// as the customisation screen would, without touching the save files.
#pragma once

namespace test_support {

// Adds one part of each type with these kinds (the reload time on the body)
// and equips them.
void EquipParts(int stockKind, int bodyKind, int barrelKind, int reload = 50);

}  // namespace test_support
