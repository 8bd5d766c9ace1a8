// The energy-shotgun walker: every 70 frames five spread bullets, and five more
// 10 frames later, aimed anew.
#pragma once

#include "gameplay/enemies/walking_enemy.h"

class CEnergyShotGunEnemy : public CWalkingEnemy {
public:
    CEnergyShotGunEnemy();

    void Draw() override;
    void Update() override;
    void UpdateMatrix() override;
    void Init() override;
    void StopSound() override;

    bool IsSecondVolleyPending() const { return secondVolleyPending; }
    const BulletPool& GetBullets() const { return bullets; }
    BulletPool& GetBullets() { return bullets; }

private:
    void FirePattern();

    bool secondVolleyPending = false;
    int secondVolleyDelay = 10;
    int secondVolleyTick = 0;
    BulletPool bullets{};
    int fireInterval = 70;
};
