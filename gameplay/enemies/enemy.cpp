/*
 * Drives a standing turret that aims at the player, fires from its own bullet pool and reacts to
 * hits. Update moves bullets and explosion first and then stops if the turret is dead, so both
 * play on after its death. The angle found in Update turns the gun and, converted to degrees,
 * directs the shot.
 */
#include "gameplay/enemies/enemy.h"

#include "framework/helpers.h"
#include "gameplay/enemies/bullet_pool.h"
#include "gameplay/enemies/turret_aim.h"

namespace {

// Half of the 50 × 50 the turret sprites are drawn at.
constexpr float kRadius = 25.0f;
constexpr int kOnScreenMargin = 25;

}  // namespace

CEnemy::CEnemy() {
    baseColour = {1.0f, 1.0f, 1.0f, 1.0f};
    drawColour = baseColour;
}

void CEnemy::Init() {
    alive = true;
    fireCounter = 0;
    ResetFlash();
    hp = 90;
    SetPosition(0.0f, 0.0f);
    sprites.Init();
    SetUpBodyCollider(kRadius);
    for (CEnemyBullet& bullet : bullets) bullet.Init();
    explosion.Init();
    LoadDamageSound();
}

void CEnemy::Update() {
    for (CEnemyBullet& bullet : bullets) bullet.Update();
    explosion.Update();
    if (!alive) {
        bodyCollider.SetEnabled(false);
        return;
    }
    offScreen = !IsOnScreen(position[0], position[1], kOnScreenMargin, kOnScreenMargin);
    const Float2 target = PlayerPosition();
    const float radians = AngleTo(position[0], position[1], target.x, target.y);
    // From 0 the counter reaches 30 on the 30th live update; being on screen is no condition for
    // firing.
    if (++fireCounter >= fireInterval) Fire(TurretDegrees(radians));
    sprites.SetRotation(radians);
    ReactToHits();
}

void CEnemy::Fire(float degrees) {
    CEnemyBullet* bullet = FirstFreeBullet(bullets);
    // A full pool leaves the counter, so the next free bullet goes at once.
    if (bullet == nullptr) return;
    bullet->Fire(position[0], position[1], degrees);
    fireCounter = 0;
}

void CEnemy::UpdateMatrix() {
    for (CEnemyBullet& bullet : bullets) bullet.UpdateMatrix();
    explosion.UpdateMatrix();
    sprites.UpdateMatrix(position[0], position[1]);
}

void CEnemy::Draw() {
    for (const CEnemyBullet& bullet : bullets) bullet.Draw();
    explosion.Draw();
    // Body last, so it covers its bullets and explosion where they overlap.
    if (alive && !offScreen) sprites.Draw(drawColour);
}

void CEnemy::StopSound() { StopDamageSound(); }
