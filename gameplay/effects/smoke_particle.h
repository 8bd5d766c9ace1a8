// Dust at the player's feet while walking. A particle lives while its life is
// 0 or more; a dead one comes back in Update only while its enabled flag is set.
#pragma once

#include "gameplay/effects/drift_particle.h"

class CSmokeParticle : public CDriftParticle {
public:
    void Init();
    // Stores all eleven values; the rotation is left as it is.
    void Emit(float x, float y, float vx, float vy, float scale, float r, float g, float b, float a, int life,
              bool enabled);
    // The life before lowering it by one.
    int TickLife() { return life--; }
    void Kill();
    // A random point of the ellipse with radii (rx, ry) around (cx, cy);
    // touches no particle.
    static Float2 RandomPointInEllipse(float rx, float ry, float cx, float cy);

    // (x, y) is where a dead, enabled particle comes back.
    void Update(float x, float y);
    void Draw();

    bool IsEnabled() const { return enabled; }

private:
    bool enabled = false;
};
