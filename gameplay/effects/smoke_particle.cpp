/*
 * Adds a steady fade and an instant kill to the shared drifting sprite. Update ages the particle
 * before fading it, so one that comes back with a life above 0 loses its first step in the same
 * call, going from alpha 0.5 to 0.46.
 */
#include "gameplay/effects/smoke_particle.h"

#include <cmath>

#include "framework/helpers.h"
#include "gameplay/effects/particle_random.h"

namespace {

constexpr CDriftParticle::Return kReturn{2.0f, 15.0f, {1.0f, 1.0f, 1.0f, 0.5f}};
constexpr float kFadePerUpdate = 0.04f;

}  // namespace

void CSmokeParticle::Init() {
    InitDrift("Data/Texture/Particle/Smoke.png", {0.8f, 0.4f, 0.8f, 0.0f}, -2);
    enabled = false;
}

void CSmokeParticle::Emit(float x, float y, float vx, float vy, float newScale, float r, float g, float b, float a,
                          int newLife, bool newEnabled) {
    Start(x, y, vx, vy, newScale, {r, g, b, a}, newLife);
    enabled = newEnabled;
}

void CSmokeParticle::Kill() {
    life = -1;
    enabled = false;
}

Float2 CSmokeParticle::RandomPointInEllipse(float rx, float ry, float cx, float cy) {
    // The share of the radius is uniform from 0 to 1, so points gather towards the centre instead
    // of spreading evenly over the area.
    const float t = Random01();
    const float theta = Random01() * 2.0f * kPi;
    return {std::cos(theta) * t * rx + cx, std::sin(theta) * t * ry + cy};
}

void CSmokeParticle::Update(float x, float y) {
    Age(x, y, enabled, kReturn);
    if (life > 0) colour.w -= kFadePerUpdate;
    FaceVelocity();
}

void CSmokeParticle::Draw() { DrawSprite(6, {0, 0, 16, 16}); }
