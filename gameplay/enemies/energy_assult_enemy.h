// The energy-rifle walker: one fast bullet at the player every 20 frames while
// the player is inside its room. Its body covers its own bullets.
#pragma once

#include "gameplay/enemies/walking_enemy.h"

class CEnergyAssultEnemy : public CWalkingEnemy {
public:
    CEnergyAssultEnemy();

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
    int fireInterval = 20;
};
