// One homing bullet of a turret. It flies out at its firing speed, stands
// still for a while, then turns once toward its target point and flies at it.
// The turret owns a fixed pool of them, hands every bullet the player's
// position before updating it and fires the first inactive one.
#pragma once

#include "gameplay/weapon/bullet.h"

class CHomingBullet : public CBullet {
public:
    // Inactive at (0, 0), age 0, texture fetched, collider set up (off) and
    // registered.
    void Init();
    void SetTarget(float x, float y) { target = {x, y}; }
    // Flies from (x, y) in the direction (degrees) at the first speed, or at
    // the second once the bullet is old enough to have stopped. The age is
    // kept: only an update of the inactive bullet resets it.
    void Fire(float x, float y, float degrees);
    void FireWithSpeed(float x, float y, float degrees, float speed);

    // Reads the hits of the last collision pass.
    void Update();
    void Draw() const;

    float GetAngle() const { return angle; }
    int GetAge() const { return age; }

private:
    float firstSpeed = 3.0f;
    float secondSpeed = 7.0f;
    int age = 0;
    int stopAge = 30;
    int turnAge = 70;
    Float2 target;
};
