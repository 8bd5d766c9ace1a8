#include "gameplay/enemies/enemy_bullet.h"

#include <cmath>

#include "framework/collision_manager.h"
#include "framework/helpers.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sprite_shader.h"

namespace {

constexpr float kRadius = 8.0f;
constexpr int kOnScreenMargin = 8;
constexpr int kDrawnSize = 16;

}  // namespace

void DrawEnemyBulletSprite(GqTexture* texture, const Matrix& world) {
    DrawCentred(texture, world, kDrawnSize, kDrawnSize, {kDrawnSize, 0, kDrawnSize, kDrawnSize});
}

void CEnemyBullet::Init() {
    position[0] = 0.0f;
    position[1] = 0.0f;
    active = false;
    texture = GqResourceManager::GetInstance()->GetTexture("Data/Texture/Weapon/bullet/bullet.png");
    speed = defaultSpeed;
    collider.SetEnabled(false);
    collider.SetSize(kRadius, kRadius);
    collider.SetPositionPtr(position);
    collider.SetShape(kShapeCircle);
    collider.SetLayer(kLayerEnemyBullet);
    CCollisionManager::GetInstance()->Register(&collider);
}

void CEnemyBullet::Fire(float x, float y, float degrees) {
    position[0] = x;
    position[1] = y;
    angle = degrees;
    const float radians = degrees * kDegreesToRadians;
    velocity = {speed * std::cos(radians), speed * std::sin(radians)};
    collider.SetEnabled(true);
    active = true;
}

void CEnemyBullet::End() {
    active = false;
    collider.SetEnabled(false);
}

void CEnemyBullet::Update() {
    if (!active) {
        collider.SetEnabled(false);
        speed = defaultSpeed;
        return;
    }
    offScreen = !IsOnScreen(position[0], position[1], kOnScreenMargin, kOnScreenMargin);
    position[0] += velocity.x;
    position[1] += velocity.y;
    // Leaving the view ends the flight; the collider goes off in the next
    // update, and the pass skips it out there anyway.
    active = IsOnScreen(position[0], position[1], kOnScreenMargin, kOnScreenMargin);
    // A dodging player is on another layer, so the bullet passes through it.
    if (collider.Hit(kLayerPlayer) || collider.Hit(kLayerWall)) End();
}

void CEnemyBullet::UpdateMatrix() {
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    world = Matrix::CreateTranslation(position[0] - camera.x, position[1] - camera.y, 0.0f);
}

void CEnemyBullet::Draw() const {
    if (!active || offScreen) return;
    DrawEnemyBulletSprite(texture.get(), world);
}
