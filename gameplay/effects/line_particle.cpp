/*
 * Runs a drifting line on the shared particle code: Emit starts it, Update ages and turns it, and
 * the respawn flag decides whether it returns.
 */
#include "gameplay/effects/line_particle.h"

namespace {

constexpr CDriftParticle::Return kReturn{1.5f, 5.0f, {1.0f, 0.4f, 0.2f, 1.0f}};

}  // namespace

void CLineParticle::Init() { InitDrift("Data/Texture/Particle/Line.png", {0.8f, 0.4f, 0.8f, 0.2f}, 0); }

void CLineParticle::Emit(float x, float y, float vx, float vy, float newScale, float r, float g, float b, float a,
                         int newLife, bool newRespawn) {
    Start(x, y, vx, vy, newScale, {r, g, b, a}, newLife);
    respawn = newRespawn;
}

void CLineParticle::Kill() {
    respawn = false;
    // Takes one extra step off a running life, so 5 becomes 4; a finished one is pinned at -1.
    life = life < 0 ? -1 : life - 1;
}

void CLineParticle::Update(float x, float y) {
    Age(x, y, respawn, kReturn);
    FaceVelocity();
}

void CLineParticle::Draw() { DrawSprite(8, {0, 0, 32, 32}); }
