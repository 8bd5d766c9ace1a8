#include "gameplay/enemies/enemy_homing.h"

#include "framework/helpers.h"
#include "gameplay/enemies/bullet_pool.h"

namespace {

constexpr float kRadius = 25.0f;
constexpr int kOnScreenMargin = 25;
constexpr int kRingBullets = 10;
constexpr float kRingStep = 36.0f;

}  // namespace

CEnemyHoming::CEnemyHoming() {
    baseColour = {1.0f, 0.3f, 0.3f, 1.0f};
    drawColour = baseColour;
}

void CEnemyHoming::Init() {
    alive = true;
    fireCounter = 0;
    ResetFlash();
    hp = 90;
    SetPosition(200.0f, 0.0f);
    sprites.Init();
    SetUpBodyCollider(kRadius);
    for (CHomingBullet& bullet : bullets) bullet.Init();
    explosion.Init();
    LoadDamageSound();
}

void CEnemyHoming::Update() {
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
    if (++fireCounter >= fireInterval) FireRing();
    ReactToHits();
}

void CEnemyHoming::FireRing() {
    // The ring does not depend on the player; directions without a free
    // bullet are left out.
    for (int i = 0; i < kRingBullets; ++i) {
        CHomingBullet* bullet = FirstFreeBullet(bullets);
        if (bullet != nullptr) bullet->Fire(position[0], position[1], kRingStep * static_cast<float>(i));
    }
    fireCounter = 0;
}

void CEnemyHoming::UpdateMatrix() {
    for (CHomingBullet& bullet : bullets) bullet.UpdateMatrix();
    explosion.UpdateMatrix();
    const Float2 target = PlayerPosition();
    sprites.SetRotation(AngleTo(position[0], position[1], target.x, target.y));
    sprites.UpdateMatrix(position[0], position[1]);
}

void CEnemyHoming::Draw() {
    for (const CHomingBullet& bullet : bullets) bullet.Draw();
    explosion.Draw();
    if (alive && !offScreen) sprites.Draw(drawColour);
}

void CEnemyHoming::StopSound() { StopDamageSound(); }
