/*
 * Runs a walking enemy together with its pool of homing bombs. Each frame the bombs get the
 * player's position and are updated first; only a living enemy goes on to walk and perhaps launch
 * another, which then takes its first step in the next frame.
 */
#include "gameplay/enemies/bomb_launch_enemy.h"

#include "gameplay/enemies/bullet_pool.h"

CBombLaunchEnemy::CBombLaunchEnemy() : CWalkingEnemy("Data/Texture/Enemy/MovableEnemy.png", 32, nullptr) {}

void CBombLaunchEnemy::Init() {
    BeginInit();
    for (CBombMachine& bomb : bombs) bomb.Init();
    FinishInit();
}

void CBombLaunchEnemy::Update() {
    BeginFrame();
    // Before the alive test: bombs home on the player after their launcher died.
    const Float2 target = PlayerPosition();
    for (CBombMachine& bomb : bombs) {
        bomb.SetTarget(target.x, target.y);
        bomb.Update();
    }
    if (!LiveFrame()) return;
    if (WalkInRoom()) FirePattern();
    EndFrame();
}

void CBombLaunchEnemy::FirePattern() {
    if (fireCounter < fireInterval) return;
    CBombMachine* bomb = FirstFreeBullet(bombs);
    // With no free bomb the counter is left as it is, so the launch is tried again on the next
    // call.
    if (bomb == nullptr) return;
    bomb->Launch(position[0], position[1], FacingDegrees());
    fireCounter = 0;
}

void CBombLaunchEnemy::UpdateMatrix() {
    PlaceSprites();
    explosion.UpdateMatrix();
    for (CBombMachine& bomb : bombs) bomb.UpdateMatrix();
}

void CBombLaunchEnemy::Draw() {
    explosion.Draw();
    DrawBody();
    for (CBombMachine& bomb : bombs) bomb.Draw();
}

void CBombLaunchEnemy::StopSound() {
    StopDamageSound();
    // Inactive bombs too: one that has exploded is inactive while its explosion may still sound.
    for (CBombMachine& bomb : bombs) bomb.StopSounds();
}
