// One bullet of the player's gun. The gun owns a pool of them, fires them and,
// for the homing volley, stops and re-aims them. A bullet moves itself, carries
// a collider on the player-bullet layer and ends when it touches an enemy or a
// wall or leaves the view. It carries no damage: whatever it hits works that
// out itself.
#pragma once

#include "gameplay/weapon/bullet.h"

class CPlayerBullet : public CBullet {
public:
    CPlayerBullet() {
        speed = 10.0f;
        offScreen = false;
    }

    // Inactive at (0, 0), texture fetched, collider set up and registered.
    void Init();
    // Starts flying from (x, y) in the direction (degrees, counter-clockwise
    // from +x).
    void Fire(float x, float y, float degrees);
    // Fire without touching the active flag: the homing re-aim.
    void Aim(float x, float y, float degrees) { Launch(x, y, degrees); }
    void Stop() { velocity = {0.0f, 0.0f}; }

    bool IsReaimed() const { return reaimed; }
    void SetReaimed(bool value) { reaimed = value; }

    // Reads the hits of the last collision pass.
    void Update();
    void Draw() const;

    float GetDirection() const { return angle; }

private:
    bool reaimed = false;
};
