// The violet turret: every 100 frames five pairs of homing bullets that spread
// out sideways from the line to the player, stop, and then turn toward it.
#pragma once

#include <array>

#include "gameplay/enemies/base_enemy.h"
#include "gameplay/enemies/homing_bullet.h"
#include "gameplay/enemies/turret_sprites.h"

class CEnemyHorizontal : public CBaseEnemy {
public:
    static constexpr int kBulletCount = 100;

    CEnemyHorizontal();

    void Draw() override;
    void Update() override;
    void UpdateMatrix() override;
    void Init() override;
    void StopSound() override;

    bool IsOffScreen() const { return offScreen; }
    int GetFireCounter() const { return fireCounter; }
    const CTurretSprites& GetSprites() const { return sprites; }
    const std::array<CHomingBullet, kBulletCount>& GetBullets() const { return bullets; }
    std::array<CHomingBullet, kBulletCount>& GetBullets() { return bullets; }

private:
    void FirePairs(float degrees);

    CTurretSprites sprites;
    bool offScreen = false;
    std::array<CHomingBullet, kBulletCount> bullets{};
    int fireCounter = 0;
    int fireInterval = 100;
};
