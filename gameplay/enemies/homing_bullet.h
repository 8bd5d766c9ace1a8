// One homing bullet of a turret. It flies out at its firing speed, stands
// still for a while, then turns once toward its target point and flies at it.
// The turret owns a fixed pool of them, hands every bullet the player's
// position before updating it and fires the first inactive one.
#pragma once

#include <memory>

#include "framework/collider.h"
#include "platform/simple_math.h"

class GqTexture;

class CHomingBullet {
public:
    CHomingBullet() = default;
    // The collider points at the bullet's own position.
    CHomingBullet(const CHomingBullet&) = delete;
    CHomingBullet& operator=(const CHomingBullet&) = delete;

    // Inactive at (0, 0), age 0, texture fetched, collider set up (off) and
    // registered.
    void Init();
    bool IsActive() const { return active; }
    void SetTarget(float x, float y) { target = {x, y}; }
    // Flies from (x, y) in the direction (degrees) at the first speed, or at
    // the second once the bullet is old enough to have stopped. The age is
    // kept: only an update of the inactive bullet resets it.
    void Fire(float x, float y, float degrees);
    void FireWithSpeed(float x, float y, float degrees, float speed);

    // Reads the hits of the last collision pass.
    void Update();
    void UpdateMatrix();
    void Draw() const;

    Float2 GetPosition() const { return {position[0], position[1]}; }
    Float2 GetVelocity() const { return velocity; }
    float GetAngle() const { return angle; }
    float GetSpeed() const { return speed; }
    int GetAge() const { return age; }
    bool IsOffScreen() const { return offScreen; }
    const CCollider& GetCollider() const { return collider; }
    CCollider& GetCollider() { return collider; }
    const Matrix& GetWorldMatrix() const { return world; }
    const std::shared_ptr<GqTexture>& GetTexture() const { return texture; }

private:
    void Launch(float x, float y, float degrees, float flightSpeed);
    void End();

    bool active = false;
    float position[2] = {0.0f, 0.0f};
    Float2 velocity;
    float angle = 0.0f;
    float speed = 0.0f;
    float firstSpeed = 3.0f;
    float secondSpeed = 7.0f;
    int age = 0;
    int stopAge = 30;
    int turnAge = 70;
    Matrix world;
    std::shared_ptr<GqTexture> texture;
    bool offScreen = true;
    CCollider collider{false};
    Float2 target;
};
