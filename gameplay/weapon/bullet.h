// What the player's bullets and the enemies' bullets share: a 16 × 16 cell of
// the bullet sheet centred on the bullet, a circle of radius 8 on the
// shooter's layer that points at the bullet's position, and a straight flight
// at the bullet's speed in its direction (degrees, counter-clockwise from +x).
// Each kind decides when its flight starts, turns and ends.
#pragma once

#include <memory>

#include "framework/collider.h"
#include "platform/simple_math.h"

class GqTexture;

class CBullet {
public:
    CBullet() = default;
    // The collider points at the bullet's own position.
    CBullet(const CBullet&) = delete;
    CBullet& operator=(const CBullet&) = delete;

    bool IsActive() const { return active; }
    // The translation to the position around the camera.
    void UpdateMatrix();

    Float2 GetPosition() const { return {position[0], position[1]}; }
    Float2 GetVelocity() const { return velocity; }
    float GetSpeed() const { return speed; }
    bool IsOffScreen() const { return offScreen; }
    const CCollider& GetCollider() const { return collider; }
    CCollider& GetCollider() { return collider; }
    const Matrix& GetWorldMatrix() const { return world; }
    const std::shared_ptr<GqTexture>& GetTexture() const { return texture; }

protected:
    // Inactive at (0, 0), texture fetched, collider set up (off) on the layer
    // and registered.
    void InitBody(CollisionLayer layer);
    // The direction, and the velocity at the current speed along it.
    void Head(float degrees);
    // From (x, y) in the direction, collider on; the active flag is the kind's.
    void Launch(float x, float y, float degrees);
    void End();
    void Move();
    // Cell `column` of the sheet's top row.
    void DrawCell(int column) const;

    bool active = false;
    float position[2] = {0.0f, 0.0f};
    Float2 velocity;
    float angle = 0.0f;
    float speed = 0.0f;
    Matrix world;
    std::shared_ptr<GqTexture> texture;
    bool offScreen = true;
    CCollider collider{false};
};
