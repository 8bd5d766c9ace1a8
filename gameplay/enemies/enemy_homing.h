// The red turret: every 100 frames a ring of ten homing bullets, which fly
// out, stop, and then turn toward the player.
#pragma once

#include "gameplay/enemies/homing_turret.h"

class CEnemyHoming : public CHomingTurret {
public:
    CEnemyHoming();

private:
    void FireVolley(float degrees) override;
};
