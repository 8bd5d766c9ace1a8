/*
 * Runs a walker that answers a full fire counter with one aimed shot and a burst at the same
 * angle. Update moves the bullets before LiveFrame can end the frame, so shots in flight go on
 * without the walker. FirePattern runs when WalkInRoom returns true and keeps the burst state
 * between frames.
 */
#include "gameplay/enemies/charger_enemy.h"

#include "framework/helpers.h"

CChargerEnemy::CChargerEnemy()
    : CWalkingEnemy("Data/Texture/Enemy/enemycharge.png", 64, "Data/Texture/Weapon/weapon/Sniper.png") {}

void CChargerEnemy::Init() {
    BeginInit();
    for (CEnemyBullet& bullet : bullets) bullet.Init();
    FinishInit();
}

void CChargerEnemy::Update() {
    BeginFrame();
    for (CEnemyBullet& bullet : bullets) bullet.Update();
    if (!LiveFrame()) return;
    if (WalkInRoom()) FirePattern();
    // Comes after FirePattern, so the walker already stands still in the frame that starts a
    // burst.
    if (bursting) velocity = {0.0f, 0.0f};
    EndFrame();
}

void CChargerEnemy::FirePattern() {
    if (bursting) ++burstTick;
    if (fireCounter >= fireInterval) {
        // Without a free bullet the burst still starts, at the angle of the
        // previous aimed shot.
        if (FireBullet(bullets, FacingDegrees(), bulletSpeed)) {
            fireCounter = 0;
            lockedAngle = facingAngle;
        }
        bursting = true;
    }
    // The tick starts one call after the aimed shot, so with free bullets the burst fires on calls
    // 3, 6, 9, 12 and 15.
    if (burstTick >= burstInterval) {
        // Only shots really fired count toward the burst.
        if (FireBullet(bullets, lockedAngle * kRadiansToDegrees, bulletSpeed)) ++burstCount;
        burstTick = 0;
    }
    if (burstCount >= burstLength) {
        bursting = false;
        burstTick = 0;
        // Drops whatever was counted during the burst, so the full pause follows its last shot.
        fireCounter = 0;
        burstCount = 0;
    }
}

void CChargerEnemy::UpdateMatrix() {
    PlaceSprites();
    explosion.UpdateMatrix();
    for (CEnemyBullet& bullet : bullets) bullet.UpdateMatrix();
}

void CChargerEnemy::Draw() {
    explosion.Draw();
    DrawBody();
    for (const CEnemyBullet& bullet : bullets) bullet.Draw();
}

void CChargerEnemy::StopSound() { StopDamageSound(); }
