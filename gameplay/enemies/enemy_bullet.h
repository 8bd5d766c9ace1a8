// One straight-flying bullet of an enemy. The enemy owns a fixed pool of
// them and fires the first inactive one. A bullet carries a circle on the
// enemy-bullet layer, ends when it leaves the view or touches the player or a
// wall, and passes through a dodging player.
#pragma once

#include "gameplay/weapon/bullet.h"

class CEnemyBullet : public CBullet {
public:
    // Inactive at (0, 0), default speed, texture fetched, collider set up
    // (off) and registered.
    void Init();
    // Speed of the next Fire; an inactive bullet falls back to the default
    // speed in every update, so set it right before firing.
    void SetSpeed(float value) { speed = value; }
    // Starts flying from (x, y) in the direction (degrees, counter-clockwise
    // from +x).
    void Fire(float x, float y, float degrees);

    // Reads the hits of the last collision pass.
    void Update();
    void Draw() const;

    float GetAngle() const { return angle; }

private:
    float defaultSpeed = 5.0f;
};
