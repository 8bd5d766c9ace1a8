// The violet turret: every 100 frames five pairs of homing bullets that spread
// out sideways from the line to the player, stop, and then turn toward it.
#pragma once

#include "gameplay/enemies/homing_turret.h"

class CEnemyHorizontal : public CHomingTurret {
public:
    CEnemyHorizontal();

private:
    void FireVolley(float degrees) override;
};
