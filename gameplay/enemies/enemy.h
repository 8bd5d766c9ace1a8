// The plain turret: stands where it was spawned, turns its gun toward the
// player and fires one straight bullet at it every 30 frames, wherever the
// player is.
#pragma once

#include <array>

#include "gameplay/enemies/base_enemy.h"
#include "gameplay/enemies/enemy_bullet.h"
#include "gameplay/enemies/turret_sprites.h"

class CEnemy : public CBaseEnemy {
public:
    static constexpr int kBulletCount = 50;

    CEnemy();

    void Draw() override;
    void Update() override;
    void UpdateMatrix() override;
    void Init() override;
    void StopSound() override;

    bool IsOffScreen() const { return offScreen; }
    int GetFireCounter() const { return fireCounter; }
    const CTurretSprites& GetSprites() const { return sprites; }
    const std::array<CEnemyBullet, kBulletCount>& GetBullets() const { return bullets; }
    std::array<CEnemyBullet, kBulletCount>& GetBullets() { return bullets; }

private:
    void Fire(float degrees);

    CTurretSprites sprites;
    bool offScreen = false;
    std::array<CEnemyBullet, kBulletCount> bullets{};
    int fireCounter = 0;
    int fireInterval = 30;
};
