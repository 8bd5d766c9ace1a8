// The sniper walker: every 70 frames one aimed shot, then five more at the same
// angle, one every 3 frames, standing still until the last has gone.
#pragma once

#include "gameplay/enemies/walking_enemy.h"

class CChargerEnemy : public CWalkingEnemy {
public:
    CChargerEnemy();

    void Draw() override;
    void Update() override;
    void UpdateMatrix() override;
    void Init() override;
    void StopSound() override;

    bool IsBursting() const { return bursting; }
    int GetBurstCount() const { return burstCount; }
    const BulletPool& GetBullets() const { return bullets; }
    BulletPool& GetBullets() { return bullets; }

private:
    void FirePattern();

    bool bursting = false;
    int burstInterval = 3;
    int burstTick = 0;
    int burstCount = 0;
    float lockedAngle = 0.0f;
    float bulletSpeed = 8.0f;
    BulletPool bullets{};
    int fireInterval = 70;
    int burstLength = 5;
};
