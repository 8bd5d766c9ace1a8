// One bullet of the player's gun. The gun owns a pool of them, fires them and,
// for the homing volley, stops and re-aims them. A bullet moves itself, carries
// a collider on the player-bullet layer and ends when it touches an enemy or a
// wall or leaves the view. It carries no damage: whatever it hits works that
// out itself.
#pragma once

#include <memory>

#include "framework/collider.h"
#include "platform/simple_math.h"

class GqTexture;

class CPlayerBullet {
public:
    CPlayerBullet() = default;
    // The collider points at the bullet's own position.
    CPlayerBullet(const CPlayerBullet&) = delete;
    CPlayerBullet& operator=(const CPlayerBullet&) = delete;

    // Inactive at (0, 0), texture fetched, collider set up and registered.
    void Init();
    // Starts flying from (x, y) in the direction (degrees, counter-clockwise
    // from +x).
    void Fire(float x, float y, float degrees);
    // Fire without touching the active flag: the homing re-aim.
    void Aim(float x, float y, float degrees);
    void Stop() { velocity = {0.0f, 0.0f}; }

    bool IsActive() const { return active; }
    bool IsReaimed() const { return reaimed; }
    void SetReaimed(bool value) { reaimed = value; }

    // Reads the hits of the last collision pass.
    void Update();
    void UpdateMatrix();
    void Draw() const;

    Float2 GetPosition() const { return {position[0], position[1]}; }
    Float2 GetVelocity() const { return velocity; }
    float GetDirection() const { return direction; }
    float GetSpeed() const { return speed; }
    bool IsOffScreen() const { return offScreen; }
    const CCollider& GetCollider() const { return collider; }
    CCollider& GetCollider() { return collider; }
    const Matrix& GetWorldMatrix() const { return world; }
    const std::shared_ptr<GqTexture>& GetTexture() const { return texture; }

private:
    void Launch(float x, float y, float degrees);
    void End();

    bool active = false;
    float position[2] = {0.0f, 0.0f};
    Float2 velocity;
    float direction = 0.0f;
    float speed = 10.0f;
    CCollider collider{false};
    Matrix world;
    std::shared_ptr<GqTexture> texture;
    bool offScreen = false;
    bool reaimed = false;
};
