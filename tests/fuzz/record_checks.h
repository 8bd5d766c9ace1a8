// What every record read from a save file must satisfy, whatever the bytes
// were.
#pragma once

#include <cmath>

#include "gameplay/weapon/save_data_loader.h"
#include "gameplay/weapon/weapon_part_data.h"
#include "tests/fuzz/fuzz_check.h"

// Both ends are allowed: a limit of 10 accepts -10 and 10.
inline bool WithinLimit(int value, int limit) { return value >= -limit && value <= limit; }
// NaN and both infinities fail at the first test, whatever the limit.
inline bool WithinLimit(float value, int limit) {
    return std::isfinite(value) && value >= -float(limit) && value <= float(limit);
}

// A record's id must equal its place in the list and its type must be that of the list it was read
// for, whatever the text said.
inline void CheckPart(const WeaponPartData& part, PartType listType, int position) {
    FUZZ_CHECK(part.id == position);
    FUZZ_CHECK(WithinLimit(part.kind, kPartValueLimit));
    FUZZ_CHECK(part.type == static_cast<int>(listType));
    for (int value : {part.level, part.reload, part.Atk, part.Def, part.Heal}) {
        FUZZ_CHECK(WithinLimit(value, kPartValueLimit));
    }
    FUZZ_CHECK(WithinLimit(part.reserved, kPartValueLimit));
    FUZZ_CHECK(WithinLimit(part.Tension, kPartValueLimit));
}

// The kinds are held to the limit of a part's kind, the other values to the custom record's own
// limit. The indices are only bounded here and may still lie outside a list until
// FitIndicesToLists has run.
inline void CheckCustom(const WeaponCustomData& record) {
    for (int kind : {record.stockKind, record.bodyKind, record.barrelKind}) {
        FUZZ_CHECK(WithinLimit(kind, kPartValueLimit));
    }
    for (int value : {record.stockIndex, record.bodyIndex, record.barrelIndex, record.reload, record.Atk,
                      record.Def, record.Heal}) {
        FUZZ_CHECK(WithinLimit(value, kCustomValueLimit));
    }
    FUZZ_CHECK(WithinLimit(record.reserved, kCustomValueLimit));
    FUZZ_CHECK(WithinLimit(record.Tension, kCustomValueLimit));
}
