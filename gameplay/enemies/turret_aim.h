// The turrets' aim at the player.
#pragma once

#include "framework/helpers.h"

// Degrees in 0 to 360 from the radians, through 180 / kAimPi (not π).
inline float TurretDegrees(float radians) {
    float degrees = radians * 180.0f / kAimPi;
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees;
}
