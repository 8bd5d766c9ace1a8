// What the two turrets that fire homing bullets share: the turret body that
// turns toward the player, a pool of 100 homing bullets that are handed the
// player's position every update (also after the turret has died), and a
// volley every 100 frames. The kinds differ in their colour, their place
// before spawning, the pattern of the volley and which of bullets and
// explosion is drawn first.
#pragma once

#include <array>

#include "gameplay/enemies/base_enemy.h"
#include "gameplay/enemies/homing_bullet.h"
#include "gameplay/enemies/turret_sprites.h"

class CHomingTurret : public CBaseEnemy {
public:
    static constexpr int kBulletCount = 100;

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

protected:
    enum class DrawOrder { kBulletsFirst, kExplosionFirst };

    CHomingTurret(const Float4& colour, Float2 start, DrawOrder order);

    // One volley from the turret's position; `degrees` is the direction to
    // the player through the turrets' own conversion.
    virtual void FireVolley(float degrees) = 0;

    std::array<CHomingBullet, kBulletCount> bullets{};

private:
    CTurretSprites sprites;
    Float2 start;
    DrawOrder drawOrder;
    bool offScreen = false;
    int fireCounter = 0;
    int fireInterval = 100;
};
