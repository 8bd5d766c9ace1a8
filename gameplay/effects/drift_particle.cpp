/*
 * Counts down, revives, moves and draws a sprite for the particle kinds built on it. Age lowers
 * the life and may restart a particle that had run out, FaceVelocity sets the rotation, and
 * UpdateMatrix bakes both into the matrix that DrawSprite uses, so a frame runs in that order.
 */
#include "gameplay/effects/drift_particle.h"

#include <cmath>

#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sprite_shader.h"
#include "gameplay/effects/particle_random.h"

void CDriftParticle::InitDrift(const char* texturePath, const Float4& startColour, int startLife) {
    life = startLife;
    position = {0.0f, 0.0f};
    velocity = {0.0f, 0.0f};
    scale = 5.0f;
    colour = startColour;
    texture = GqResourceManager::GetInstance()->GetTexture(texturePath);
}

void CDriftParticle::Start(float x, float y, float vx, float vy, float newScale, const Float4& newColour,
                           int newLife) {
    position = {x, y};
    velocity = {vx, vy};
    scale = newScale;
    colour = newColour;
    life = newLife;
}

bool CDriftParticle::Age(float x, float y, bool comesBack, const Return& back) {
    const int old = life;
    life = old - 1;
    // The test reads the life from before the decrement: a life of 0 drops to -1 and hides the
    // particle, and the next call, finding -1, brings it back.
    if (old >= 0 || !comesBack) return false;
    const float r1 = Random01();
    const float r2 = Random01();
    position = {x, y};
    // A negative scale mirrors the sprite; a negative life keeps the particle
    // hidden until it comes back in the next frame.
    scale = (r2 * 2.0f - 1.0f) * 3.0f + back.scale;
    colour = back.colour;
    life = static_cast<int>((r1 * 2.0f - 1.0f) * 15.0f + back.life);
    return true;
}

void CDriftParticle::FaceVelocity() { rotation = std::atan2(velocity.y, velocity.x); }

void CDriftParticle::UpdateMatrix() {
    // Takes one step per call, dead or alive, so a second call in a frame would double the speed.
    // The position stays in world units; only the matrix subtracts the camera.
    position.x += velocity.x;
    position.y += velocity.y;
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    world = Matrix::CreateScale(scale, scale, 1.0f) * Matrix::CreateRotationZ(rotation) *
            Matrix::CreateTranslation(position.x - camera.x, position.y - camera.y, 0.0f);
}

void CDriftParticle::DrawSprite(int size, const SpriteRect& source) const {
    if (life < 0) return;
    DrawCentred(texture.get(), world, size, size, source, colour);
}
