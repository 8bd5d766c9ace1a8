/*
 * Runs a walker that fires a spread of bullets whenever its fire counter is full. Bullets move
 * before the LiveFrame check and thus fly on without the walker.
 */
#include "gameplay/enemies/shot_gun_enemy.h"

CShotGunEnemy::CShotGunEnemy() : CWalkingEnemy("Data/Texture/Enemy/ShotGunEnemy.png", 32, "Data/Texture/Weapon/weapon/Shotgun.png") {}

void CShotGunEnemy::Init() {
    BeginInit();
    for (CEnemyBullet& bullet : bullets) bullet.Init();
    FinishInit();
}

void CShotGunEnemy::Update() {
    BeginFrame();
    for (CEnemyBullet& bullet : bullets) bullet.Update();
    if (!LiveFrame()) return;
    if (WalkInRoom()) FirePattern();
    EndFrame();
}

void CShotGunEnemy::FirePattern() {
    // The counter is not reset here, so the pause between volleys rests on FireSpread restarting
    // it.
    if (fireCounter >= fireInterval) FireSpread(bullets);
}

void CShotGunEnemy::UpdateMatrix() {
    PlaceSprites();
    explosion.UpdateMatrix();
    for (CEnemyBullet& bullet : bullets) bullet.UpdateMatrix();
}

void CShotGunEnemy::Draw() {
    explosion.Draw();
    DrawBody();
    for (const CEnemyBullet& bullet : bullets) bullet.Draw();
}

void CShotGunEnemy::StopSound() { StopDamageSound(); }
