/*
 * Runs a walker that fires its spread volleys in twos, the second a fixed delay after the first.
 * The pending flag and its tick carry the second volley across frames, and both stand still while
 * WalkInRoom returns false.
 */
#include "gameplay/enemies/energy_shot_gun_enemy.h"

CEnergyShotGunEnemy::CEnergyShotGunEnemy()
    : CWalkingEnemy("Data/Texture/Enemy/ShotGunEnemy.png", 32, "Data/Texture/Weapon/weapon/EnergyShotgun.png") {}

void CEnergyShotGunEnemy::Init() {
    BeginInit();
    for (CEnemyBullet& bullet : bullets) bullet.Init();
    FinishInit();
}

void CEnergyShotGunEnemy::Update() {
    BeginFrame();
    for (CEnemyBullet& bullet : bullets) bullet.Update();
    if (!LiveFrame()) return;
    if (WalkInRoom()) FirePattern();
    EndFrame();
}

void CEnergyShotGunEnemy::FirePattern() {
    // Counted before the first volley is fired, so that call leaves the tick at 0 and the second
    // volley comes on the 10th call after it.
    if (secondVolleyPending) ++secondVolleyTick;
    if (fireCounter >= fireInterval) {
        FireSpread(bullets);
        secondVolleyPending = true;
    }
    // The second volley leaves the fire counter to the first.
    if (secondVolleyTick >= secondVolleyDelay) {
        // A counter restarted here would put the next first volley 80 frames after the last one
        // instead of 70.
        const int counter = fireCounter;
        FireSpread(bullets);
        fireCounter = counter;
        secondVolleyTick = 0;
        secondVolleyPending = false;
    }
}

void CEnergyShotGunEnemy::UpdateMatrix() {
    PlaceSprites();
    explosion.UpdateMatrix();
    for (CEnemyBullet& bullet : bullets) bullet.UpdateMatrix();
}

void CEnergyShotGunEnemy::Draw() {
    explosion.Draw();
    DrawBody();
    for (const CEnemyBullet& bullet : bullets) bullet.Draw();
}

void CEnergyShotGunEnemy::StopSound() { StopDamageSound(); }
