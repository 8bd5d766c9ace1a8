#include "gameplay/weapon/player_bullet.h"

#include <cmath>

#include "framework/collision_manager.h"
#include "framework/helpers.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/shader_manager.h"
#include "framework/sprite_shader.h"

namespace {

constexpr float kRadius = 8.0f;
constexpr int kOnScreenMargin = 8;
constexpr int kDrawnSize = 16;

}  // namespace

void CPlayerBullet::Init() {
    active = false;
    position[0] = 0.0f;
    position[1] = 0.0f;
    velocity = {0.0f, 0.0f};
    reaimed = false;
    texture = GqResourceManager::GetInstance()->GetTexture("Data/Texture/Weapon/bullet/bullet.png");
    collider.SetEnabled(false);
    collider.SetSize(kRadius, kRadius);
    collider.SetPositionPtr(position);
    collider.SetShape(kShapeCircle);
    collider.SetLayer(kLayerPlayerBullet);
    CCollisionManager::GetInstance()->Register(&collider);
}

void CPlayerBullet::Launch(float x, float y, float degrees) {
    position[0] = x;
    position[1] = y;
    direction = degrees;
    const float radians = degrees * kDegreesToRadians;
    velocity = {speed * std::cos(radians), speed * std::sin(radians)};
    collider.SetEnabled(true);
}

void CPlayerBullet::Fire(float x, float y, float degrees) {
    Launch(x, y, degrees);
    active = true;
}

void CPlayerBullet::Aim(float x, float y, float degrees) { Launch(x, y, degrees); }

void CPlayerBullet::End() {
    active = false;
    collider.SetEnabled(false);
}

void CPlayerBullet::Update() {
    if (!active) {
        // Also undoes an Aim on a bullet that was not in flight.
        collider.SetEnabled(false);
        reaimed = false;
        return;
    }
    // Tested where the bullet stood before this frame's move; the move still
    // happens on the frame it leaves.
    offScreen = !IsOnScreen(position[0], position[1], kOnScreenMargin, kOnScreenMargin);
    if (offScreen) End();
    position[0] += velocity.x;
    position[1] += velocity.y;
    if (collider.Hit(kLayerEnemy) || collider.Hit(kLayerWall)) End();
}

void CPlayerBullet::UpdateMatrix() {
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    world = Matrix::CreateTranslation(position[0] - camera.x, position[1] - camera.y, 0.0f);
}

void CPlayerBullet::Draw() const {
    if (!active || offScreen || texture == nullptr) return;
    GqSpriteShader& sprite = GqShaderManager::GetInstance()->GetSpriteShader();
    sprite.worldMatrix = world;
    sprite.spriteDirty = true;
    const SpriteRect source{0, 0, kDrawnSize, kDrawnSize};
    const Float4 white{1.0f, 1.0f, 1.0f, 1.0f};
    const Float2 pivot{0.5f, 0.5f};
    sprite.DrawTex(texture.get(), 0, 0, kDrawnSize, kDrawnSize, &source, &white, &pivot);
}
