#include "gameplay/enemies/enemy_horizontal.h"

#include "framework/helpers.h"
#include "gameplay/enemies/turret_aim.h"

namespace {

constexpr float kRadius = 25.0f;
constexpr int kOnScreenMargin = 25;
constexpr int kPairs = 5;

}  // namespace

CEnemyHorizontal::CEnemyHorizontal() {
    baseColour = {1.5f, 0.0f, 1.5f, 1.0f};
    drawColour = baseColour;
}

void CEnemyHorizontal::Init() {
    alive = true;
    fireCounter = 0;
    ResetFlash();
    hp = 90;
    SetPosition(200.0f, 200.0f);
    sprites.Init();
    SetUpBodyCollider(kRadius);
    for (CHomingBullet& bullet : bullets) bullet.Init();
    explosion.Init();
    LoadDamageSound();
}

void CEnemyHorizontal::Update() {
    // Also while dead: bullets in flight still turn toward the player.
    const Float2 target = PlayerPosition();
    for (CHomingBullet& bullet : bullets) {
        bullet.SetTarget(target.x, target.y);
        bullet.Update();
    }
    explosion.Update();
    if (!alive) {
        bodyCollider.SetEnabled(false);
        return;
    }
    offScreen = !IsOnScreen(position[0], position[1], kOnScreenMargin, kOnScreenMargin);
    const float degrees = TurretDegrees(AngleTo(position[0], position[1], target.x, target.y));
    if (++fireCounter >= fireInterval) FirePairs(degrees);
    ReactToHits();
}

void CEnemyHorizontal::FirePairs(float degrees) {
    // Each pair takes two neighbouring slots (2k, 2k + 1) that are both free;
    // a pair that finds none is left out. The first pair's −0.5 sends each
    // bullet to the other side.
    for (int i = 0; i < kPairs; ++i) {
        const float speed = static_cast<float>(i) - 0.5f;
        for (int k = 0; k < kBulletCount / 2; ++k) {
            CHomingBullet& left = bullets[2 * k];
            CHomingBullet& right = bullets[2 * k + 1];
            if (left.IsActive() || right.IsActive()) continue;
            left.FireWithSpeed(position[0], position[1], degrees + 90.0f, speed);
            right.FireWithSpeed(position[0], position[1], degrees - 90.0f, speed);
            break;
        }
    }
    fireCounter = 0;
}

void CEnemyHorizontal::UpdateMatrix() {
    for (CHomingBullet& bullet : bullets) bullet.UpdateMatrix();
    explosion.UpdateMatrix();
    const Float2 target = PlayerPosition();
    sprites.SetRotation(AngleTo(position[0], position[1], target.x, target.y));
    sprites.UpdateMatrix(position[0], position[1]);
}

void CEnemyHorizontal::Draw() {
    explosion.Draw();
    for (const CHomingBullet& bullet : bullets) bullet.Draw();
    if (alive && !offScreen) sprites.Draw(drawColour);
}

void CEnemyHorizontal::StopSound() { StopDamageSound(); }
