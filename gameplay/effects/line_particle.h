// Speed lines around the sliding player. A line lives while its life is 0 or
// more; a dead one comes back in Update while its respawn flag is set.
#pragma once

#include "gameplay/effects/drift_particle.h"

class CLineParticle : public CDriftParticle {
public:
    void Init();
    void Emit(float x, float y, float vx, float vy, float scale, float r, float g, float b, float a, int life,
              bool respawn);
    // Lets the line finish its current life and stay dead.
    void Kill();

    // (x, y) is where a dead line comes back while respawning.
    void Update(float x, float y);
    void Draw();

    bool IsRespawning() const { return respawn; }

private:
    bool respawn = false;
};
