/*
 * Throws out a single sparkle that drifts, shrinks and counts down. Emit draws its random values,
 * and Update steps it and builds the matrix for Draw, so Init must come first for the texture and
 * Update before Draw.
 */
#include "gameplay/effects/round_particle.h"

#include "framework/random.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sprite_shader.h"
#include "gameplay/effects/particle_random.h"

namespace {

constexpr float kShrink = 0.92f;

}  // namespace

void CRoundParticle::Init() {
    texture = GqResourceManager::GetInstance()->GetTexture("Data/Texture/Particle/Round.png");
    life = 0;
    position = {0.0f, 0.0f};
    velocity = {0.0f, 0.0f};
    scale = 5.0f;
    colour = {0.8f, 0.4f, 0.8f, 0.2f};
}

void CRoundParticle::Emit(float x, float y) {
    position = {x, y};
    // The draws are taken in this order.
    velocity.x = Random01() * 2.0f - 1.0f;
    velocity.y = Random01() * 2.0f;
    scale = Random01() * 2.0f + 1.0f;
    colour = {0.2f, 0.7f, 0.2f, Random01() * 0.8f + 0.2f};
    // From 20 to 69 updates; with 20 the sparkle is gone on the twentieth.
    life = SimpleRand() % 50 + 20;
}

void CRoundParticle::Update() {
    --life;
    position.x += velocity.x;
    position.y += velocity.y;
    // Loses 8 % a call: after 20 updates a scale of 3 is down to about 0.57.
    scale *= kShrink;
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    world = Matrix::CreateScale(scale, scale, 1.0f) * Matrix::CreateRotationZ(rotation) *
            Matrix::CreateTranslation(position.x - camera.x, position.y - camera.y, 0.0f);
}

void CRoundParticle::Draw() {
    if (life <= 0) return;
    DrawCentred(texture.get(), world, 8, 8, {0, 0, 32, 32}, colour);
}
