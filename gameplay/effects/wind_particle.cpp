/*
 * Fades a long streak in and out as it flies along its velocity. Emit or Respawn sets the start,
 * and Update does the rest in a fixed order: respawn, fade, colour, move, matrix. Draw shows the
 * result while the streak is active.
 */
#include "gameplay/effects/wind_particle.h"

#include <cmath>

#include "framework/resource_manager.h"
#include "framework/sprite_shader.h"
#include "gameplay/effects/particle_random.h"

namespace {

constexpr float kFadeStep = 0.03f;
constexpr float kPeakAlpha = 0.7f;
constexpr float kStartAlpha = 0.3f;

}  // namespace

void CWindParticle::Init() {
    active = false;
    alpha = 1.0f;
    position = {0.0f, 0.0f};
    velocity = {0.0f, 0.0f};
    lengthScale = 1.0f;
    widthScale = 1.0f;
    colour = {1.0f, 1.0f, 1.0f, 1.0f};
    source = {0, 0, 32, 32};
    texture = GqResourceManager::GetInstance()->GetTexture("Data/Texture/Particle/wind.png");
}

void CWindParticle::Emit(bool newActive, float x, float y, float vx, float vy, float newLengthScale,
                         float newWidthScale, float r, float g, float b, float a, bool newRespawn) {
    active = newActive;
    position = {x, y};
    velocity = {vx, vy};
    lengthScale = newLengthScale;
    widthScale = newWidthScale;
    colour = {r, g, b, a};
    respawn = newRespawn;
    alpha = a;
    fadingIn = true;
}

void CWindParticle::Kill() {
    active = false;
    respawn = false;
}

// A new random place on the side the streaks come from; the velocity is kept.
void CWindParticle::Respawn() {
    // A mode other than the two below places nothing, and the streak stays inactive.
    if (mode == kWindHorizontal) {
        lengthScale = Random01() + 200.0f;
        widthScale = Random01() * 10.0f + 5.0f;
        position.x = Random01() * 1280.0f - 1280.0f;
        active = true;
        position.y = Random01() * 720.0f - 360.0f;
        colour = {colour.x, 1.0f, 1.0f, kStartAlpha};
        alpha = kStartAlpha;
        fadingIn = true;
    } else if (mode == kWindVertical) {
        const float length = Random01() + 200.0f;
        const float width = Random01() * 10.0f + 5.0f;
        const float x = Random01() * 1000.0f - 500.0f;
        const float y = Random01() * 720.0f - 720.0f;
        // Emit overwrites the velocity and the respawn flag too, so the current ones are handed
        // back in to keep them.
        Emit(true, x, y, velocity.x, velocity.y, length, width, 1.0f, 1.0f, 1.0f, kStartAlpha, respawn);
    }
}

void CWindParticle::Update() {
    if (respawn && !active) Respawn();
    // From 0.3 the alpha takes 14 steps to 0.72; the next update turns it round to 0.69, and it
    // sinks until the test below switches the streak off.
    if (alpha >= kPeakAlpha) fadingIn = false;
    if (alpha <= 0.0f) {
        active = false;
        alpha = 0.0f;
    }
    alpha += fadingIn ? kFadeStep : -kFadeStep;
    // White replaces the colour given to Emit from the first update on; only the alpha varies.
    colour = {1.0f, 1.0f, 1.0f, alpha};
    const float angle = std::atan2(velocity.y, velocity.x);
    position.x += velocity.x;
    position.y += velocity.y;
    scaling = Matrix::CreateScale(lengthScale, widthScale, 0.0f);
    rotation = Matrix::CreateRotationZ(angle);
    translation = Matrix::CreateTranslation(position.x, position.y, 0.0f);
    // Scaling comes before the turn, so the length runs along the velocity.
    world = scaling * rotation * translation;
}

void CWindParticle::Draw() {
    if (!active) return;
    DrawCentred(texture.get(), world, 32, 32, source, colour);
}
