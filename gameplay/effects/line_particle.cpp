#include "gameplay/effects/line_particle.h"

#include <cmath>

#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/shader_manager.h"
#include "framework/sprite_shader.h"
#include "gameplay/effects/particle_random.h"

void CLineParticle::Init() {
    life = 0;
    position = {0.0f, 0.0f};
    velocity = {0.0f, 0.0f};
    scale = 5.0f;
    colour = {0.8f, 0.4f, 0.8f, 0.2f};
    texture = GqResourceManager::GetInstance()->GetTexture("Data/Texture/Particle/Line.png");
}

void CLineParticle::Emit(float x, float y, float vx, float vy, float newScale, float r, float g, float b, float a,
                         int newLife, bool newRespawn) {
    position = {x, y};
    velocity = {vx, vy};
    scale = newScale;
    colour = {r, g, b, a};
    life = newLife;
    respawn = newRespawn;
}

void CLineParticle::Kill() {
    respawn = false;
    life = life < 0 ? -1 : life - 1;
}

void CLineParticle::Update(float x, float y) {
    const int old = life;
    life = old - 1;
    if (old < 0 && respawn) {
        const float r1 = Random01();
        const float r2 = Random01();
        position = {x, y};
        // A negative scale mirrors the sprite; a negative life keeps the line
        // hidden until it comes back in the next frame.
        scale = (r2 * 2.0f - 1.0f) * 3.0f + 1.5f;
        colour = {1.0f, 0.4f, 0.2f, 1.0f};
        life = static_cast<int>((r1 * 2.0f - 1.0f) * 15.0f + 5.0f);
    }
    rotation = std::atan2(velocity.y, velocity.x);
}

void CLineParticle::UpdateMatrix() {
    position.x += velocity.x;
    position.y += velocity.y;
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    world = Matrix::CreateScale(scale, scale, 1.0f) * Matrix::CreateRotationZ(rotation) *
            Matrix::CreateTranslation(position.x - camera.x, position.y - camera.y, 0.0f);
}

void CLineParticle::Draw() {
    if (life < 0) return;
    GqSpriteShader& sprite = GqShaderManager::GetInstance()->GetSpriteShader();
    sprite.worldMatrix = world;
    sprite.spriteDirty = true;
    const SpriteRect source{0, 0, 32, 32};
    const Float2 pivot{0.5f, 0.5f};
    sprite.DrawTex(texture.get(), 0, 0, 8, 8, &source, &colour, &pivot);
}
