// The shotgun walker: five bullets spread around the player's direction every
// 40 frames while the player is inside its room.
#pragma once

#include "gameplay/enemies/walking_enemy.h"

class CShotGunEnemy : public CWalkingEnemy {
public:
    CShotGunEnemy();

    void Draw() override;
    void Update() override;
    void UpdateMatrix() override;
    void Init() override;
    void StopSound() override;

    const BulletPool& GetBullets() const { return bullets; }
    BulletPool& GetBullets() { return bullets; }

private:
    void FirePattern();

    BulletPool bullets{};
    int fireInterval = 40;
};
