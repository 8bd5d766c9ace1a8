/*
 * Runs a walker that fires single aimed bullets at a fixed rate. Each frame its bullets move
 * first, then LiveFrame decides whether the walker itself acts, and WalkInRoom whether it may
 * fire.
 */
#include "gameplay/enemies/energy_assult_enemy.h"

namespace {

// Passed with every shot, because an inactive bullet falls back to its default speed.
constexpr float kBulletSpeed = 8.0f;

}  // namespace

CEnergyAssultEnemy::CEnergyAssultEnemy() : CWalkingEnemy("Data/Texture/Enemy/MovableEnemy.png", 32, "Data/Texture/Weapon/weapon/EnergyAssult.png") {}

void CEnergyAssultEnemy::Init() {
    BeginInit();
    for (CEnemyBullet& bullet : bullets) bullet.Init();
    FinishInit();
}

void CEnergyAssultEnemy::Update() {
    BeginFrame();
    for (CEnemyBullet& bullet : bullets) bullet.Update();
    if (!LiveFrame()) return;
    if (WalkInRoom()) FirePattern();
    EndFrame();
}

void CEnergyAssultEnemy::FirePattern() {
    if (fireCounter < fireInterval) return;
    // Reset on success alone: with a full pool the next call tries again.
    if (FireBullet(bullets, FacingDegrees(), kBulletSpeed)) fireCounter = 0;
}

void CEnergyAssultEnemy::UpdateMatrix() {
    PlaceSprites();
    explosion.UpdateMatrix();
    for (CEnemyBullet& bullet : bullets) bullet.UpdateMatrix();
}

void CEnergyAssultEnemy::Draw() {
    explosion.Draw();
    for (const CEnemyBullet& bullet : bullets) bullet.Draw();
    DrawBody();
}

void CEnergyAssultEnemy::StopSound() { StopDamageSound(); }
