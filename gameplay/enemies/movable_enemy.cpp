/*
 * Runs a walker that fires single aimed bullets in quick succession. Its bullets move before
 * LiveFrame can end the update, so they fly on when the walker no longer acts.
 */
#include "gameplay/enemies/movable_enemy.h"

CMovableEnemy::CMovableEnemy() : CWalkingEnemy("Data/Texture/Enemy/MovableEnemy.png", 32, nullptr) {}

void CMovableEnemy::Init() {
    BeginInit();
    for (CEnemyBullet& bullet : bullets) bullet.Init();
    FinishInit();
}

void CMovableEnemy::Update() {
    BeginFrame();
    for (CEnemyBullet& bullet : bullets) bullet.Update();
    if (!LiveFrame()) return;
    if (WalkInRoom()) FirePattern();
    EndFrame();
}

void CMovableEnemy::FirePattern() {
    // The counter may run past the interval while no bullet is free; the shot then goes in the
    // first call that finds one.
    if (fireCounter < fireInterval) return;
    if (FireBullet(bullets, FacingDegrees(), 0.0f)) fireCounter = 0;
}

void CMovableEnemy::UpdateMatrix() {
    PlaceSprites();
    explosion.UpdateMatrix();
    for (CEnemyBullet& bullet : bullets) bullet.UpdateMatrix();
}

void CMovableEnemy::Draw() {
    explosion.Draw();
    DrawBody();
    for (const CEnemyBullet& bullet : bullets) bullet.Draw();
}

void CMovableEnemy::StopSound() { StopDamageSound(); }
