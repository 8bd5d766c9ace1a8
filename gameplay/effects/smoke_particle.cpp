#include "gameplay/effects/smoke_particle.h"

#include <cmath>

#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/shader_manager.h"
#include "framework/sprite_shader.h"
#include "gameplay/effects/particle_random.h"

void CSmokeParticle::Init() {
    life = -2;
    position = {0.0f, 0.0f};
    velocity = {0.0f, 0.0f};
    scale = 5.0f;
    colour = {0.8f, 0.4f, 0.8f, 0.0f};
    enabled = false;
    texture = GqResourceManager::GetInstance()->GetTexture("Data/Texture/Particle/Smoke.png");
}

void CSmokeParticle::Emit(float x, float y, float vx, float vy, float newScale, float r, float g, float b, float a,
                          int newLife, bool newEnabled) {
    position = {x, y};
    velocity = {vx, vy};
    scale = newScale;
    colour = {r, g, b, a};
    life = newLife;
    enabled = newEnabled;
}

void CSmokeParticle::Kill() {
    life = -1;
    enabled = false;
}

Float2 CSmokeParticle::RandomPointInEllipse(float rx, float ry, float cx, float cy) {
    const float t = Random01();
    const float theta = Random01() * 2.0f * 3.1415927f;
    return {std::cos(theta) * t * rx + cx, std::sin(theta) * t * ry + cy};
}

void CSmokeParticle::Update(float x, float y) {
    const int old = life;
    life = old - 1;
    if (old < 0 && enabled) {
        const float r1 = Random01();
        const float r2 = Random01();
        position = {x, y};
        scale = (r2 * 2.0f - 1.0f) * 3.0f + 2.0f;
        colour = {1.0f, 1.0f, 1.0f, 0.5f};
        life = static_cast<int>((r1 * 2.0f - 1.0f) * 15.0f + 15.0f);
    }
    if (life > 0) colour.w -= 0.04f;
    rotation = std::atan2(velocity.y, velocity.x);
}

void CSmokeParticle::UpdateMatrix() {
    position.x += velocity.x;
    position.y += velocity.y;
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    world = Matrix::CreateScale(scale, scale, 1.0f) * Matrix::CreateRotationZ(rotation) *
            Matrix::CreateTranslation(position.x - camera.x, position.y - camera.y, 0.0f);
}

void CSmokeParticle::Draw() {
    if (life < 0) return;
    GqSpriteShader& sprite = GqShaderManager::GetInstance()->GetSpriteShader();
    sprite.worldMatrix = world;
    sprite.spriteDirty = true;
    const SpriteRect source{0, 0, 16, 16};
    const Float2 pivot{0.5f, 0.5f};
    sprite.DrawTex(texture.get(), 0, 0, 6, 6, &source, &colour, &pivot);
}
