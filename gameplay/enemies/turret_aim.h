// The turrets' aim at the player.
#pragma once

#include "framework/helpers.h"

// Degrees in 0 to 360 from the radians, through 180 / 3.14 (not π): the
// turrets aim a little off the true direction, and that is how they play.
inline float TurretDegrees(float radians) {
    float degrees = radians * 180.0f / 3.14f;
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees;
}
