#include "gameplay/enemies/homing_bullet.h"

#include <cmath>

#include "framework/collision_manager.h"
#include "framework/helpers.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "gameplay/enemies/enemy_bullet.h"

namespace {

constexpr float kRadius = 8.0f;
constexpr int kDrawMargin = 8;
// A homing bullet lives on this far beyond the view, so that one fired just
// outside it can still come back.
constexpr int kLifeMargin = 136;

}  // namespace

void CHomingBullet::Init() {
    position[0] = 0.0f;
    position[1] = 0.0f;
    active = false;
    age = 0;
    texture = GqResourceManager::GetInstance()->GetTexture("Data/Texture/Weapon/bullet/bullet.png");
    collider.SetEnabled(false);
    collider.SetSize(kRadius, kRadius);
    collider.SetPositionPtr(position);
    collider.SetShape(kShapeCircle);
    collider.SetLayer(kLayerEnemyBullet);
    CCollisionManager::GetInstance()->Register(&collider);
}

void CHomingBullet::Launch(float x, float y, float degrees, float flightSpeed) {
    position[0] = x;
    position[1] = y;
    angle = degrees;
    speed = flightSpeed;
    const float radians = degrees * kDegreesToRadians;
    velocity = {speed * std::cos(radians), speed * std::sin(radians)};
    collider.SetEnabled(true);
    active = true;
}

void CHomingBullet::Fire(float x, float y, float degrees) {
    Launch(x, y, degrees, age < stopAge ? firstSpeed : secondSpeed);
}

void CHomingBullet::FireWithSpeed(float x, float y, float degrees, float flightSpeed) {
    Launch(x, y, degrees, flightSpeed);
}

void CHomingBullet::End() {
    active = false;
    collider.SetEnabled(false);
}

void CHomingBullet::Update() {
    if (!active) {
        age = 0;
        collider.SetEnabled(false);
        return;
    }
    offScreen = !IsOnScreen(position[0], position[1], kDrawMargin, kDrawMargin);
    ++age;
    if (age >= stopAge && age <= turnAge) velocity = {0.0f, 0.0f};
    if (age == turnAge) {
        // Degrees through 180 / 3.14 and back through π / 180: the turn is
        // off the true direction by a factor of π / 3.14, which is kept.
        angle = AngleTo(position[0], position[1], target.x, target.y) * 180.0f / 3.14f;
        if (angle < 0.0f) angle += 360.0f;
        speed = secondSpeed;
        const float radians = angle * kDegreesToRadians;
        velocity = {speed * std::cos(radians), speed * std::sin(radians)};
        collider.SetEnabled(true);
        active = true;
    }
    position[0] += velocity.x;
    position[1] += velocity.y;
    active = IsOnScreen(position[0], position[1], kLifeMargin, kLifeMargin);
    if (collider.Hit(kLayerPlayer) || collider.Hit(kLayerWall)) End();
}

void CHomingBullet::UpdateMatrix() {
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    world = Matrix::CreateTranslation(position[0] - camera.x, position[1] - camera.y, 0.0f);
}

void CHomingBullet::Draw() const {
    if (!active || offScreen) return;
    DrawEnemyBulletSprite(texture.get(), world);
}
