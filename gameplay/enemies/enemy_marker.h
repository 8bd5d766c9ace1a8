// What the radar and the homing gun know of one spawned enemy: where its alive
// flag and its position live, and what kind it is. The map manager keeps one
// per enemy for the whole floor, in spawn order; a marker never outlives its
// enemy.
#pragma once

#include <vector>

struct EnemyMarker {
    const bool* alive = nullptr;
    const float* position = nullptr;  // x, y
    int kind = 0;                     // the enemy's spawn kind
};

using EnemyMarkerList = std::vector<EnemyMarker>;
