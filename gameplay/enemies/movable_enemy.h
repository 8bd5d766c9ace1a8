// The small walker: one bullet at the player every 10 frames while the player
// is inside its room.
#pragma once

#include "gameplay/enemies/walking_enemy.h"

class CMovableEnemy : public CWalkingEnemy {
public:
    CMovableEnemy();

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
    int fireInterval = 10;
};
