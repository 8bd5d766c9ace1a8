/*
 * Provides the setup, aiming, straight flight and drawing that the bullet kinds build on. The
 * collider is given a pointer to the position array, so Launch and Move carry the hit circle along
 * without telling it. UpdateMatrix has to follow the move, or the sprite is drawn where the bullet
 * was before.
 */
#include "gameplay/weapon/bullet.h"

#include <cmath>

#include "framework/collision_manager.h"
#include "framework/helpers.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sprite_shader.h"

namespace {

constexpr float kRadius = 8.0f;
constexpr int kDrawnSize = 16;

}  // namespace

void CBullet::InitBody(CollisionLayer layer) {
    position[0] = 0.0f;
    position[1] = 0.0f;
    active = false;
    texture = GqResourceManager::GetInstance()->GetTexture("Data/Texture/Weapon/bullet/bullet.png");
    collider.SetEnabled(false);
    collider.SetSize(kRadius, kRadius);
    collider.SetPositionPtr(position);
    collider.SetShape(kShapeCircle);
    collider.SetLayer(layer);
    CCollisionManager::GetInstance()->Register(&collider);
}

void CBullet::Head(float degrees) {
    angle = degrees;
    const float radians = degrees * kDegreesToRadians;
    // Speed is baked in here: 10 at 180 degrees gives (-10, 0) per Move, and a later change of
    // speed has no effect until the next Head.
    velocity = {speed * std::cos(radians), speed * std::sin(radians)};
}

void CBullet::Launch(float x, float y, float degrees) {
    position[0] = x;
    position[1] = y;
    Head(degrees);
    collider.SetEnabled(true);
}

void CBullet::End() {
    active = false;
    // The velocity is left alone, so a Move after End still shifts the bullet.
    collider.SetEnabled(false);
}

void CBullet::Move() {
    position[0] += velocity.x;
    position[1] += velocity.y;
}

void CBullet::UpdateMatrix() {
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    world = Matrix::CreateTranslation(position[0] - camera.x, position[1] - camera.y, 0.0f);
}

void CBullet::DrawCell(int column) const {
    DrawCentred(texture.get(), world, kDrawnSize, kDrawnSize, {kDrawnSize * column, 0, kDrawnSize, kDrawnSize});
}
