// The walker that launches homing bombs: one every 180 frames toward the player
// while the player is inside its room. Its bombs fly on, home and explode after
// it has died.
#pragma once

#include <array>

#include "gameplay/enemies/bomb_machine.h"
#include "gameplay/enemies/walking_enemy.h"

class CBombLaunchEnemy : public CWalkingEnemy {
public:
    static constexpr int kBombCount = 50;
    using BombPool = std::array<CBombMachine, kBombCount>;

    CBombLaunchEnemy();

    void Draw() override;
    void Update() override;
    void UpdateMatrix() override;
    void Init() override;
    // The damage sound and every bomb's alert and explosion.
    void StopSound() override;

    const BombPool& GetBombs() const { return bombs; }
    BombPool& GetBombs() { return bombs; }

private:
    void FirePattern();

    BombPool bombs{};
    int fireInterval = 180;
};
