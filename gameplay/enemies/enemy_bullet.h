// One straight-flying bullet of an enemy. The enemy owns a fixed pool of
// them and fires the first inactive one. A bullet carries a circle on the
// enemy-bullet layer, ends when it leaves the view or touches the player or a
// wall, and passes through a dodging player.
#pragma once

#include <memory>

#include "framework/collider.h"
#include "platform/simple_math.h"

class GqTexture;

// The enemy bullets' sprite: the second 16 × 16 cell of the bullet sheet,
// centred on the world matrix's origin.
void DrawEnemyBulletSprite(GqTexture* texture, const Matrix& world);

class CEnemyBullet {
public:
    CEnemyBullet() = default;
    // The collider points at the bullet's own position.
    CEnemyBullet(const CEnemyBullet&) = delete;
    CEnemyBullet& operator=(const CEnemyBullet&) = delete;

    // Inactive at (0, 0), default speed, texture fetched, collider set up
    // (off) and registered.
    void Init();
    bool IsActive() const { return active; }
    // Speed of the next Fire; an inactive bullet falls back to the default
    // speed in every update, so set it right before firing.
    void SetSpeed(float value) { speed = value; }
    // Starts flying from (x, y) in the direction (degrees, counter-clockwise
    // from +x).
    void Fire(float x, float y, float degrees);

    // Reads the hits of the last collision pass.
    void Update();
    void UpdateMatrix();
    void Draw() const;

    Float2 GetPosition() const { return {position[0], position[1]}; }
    Float2 GetVelocity() const { return velocity; }
    float GetAngle() const { return angle; }
    float GetSpeed() const { return speed; }
    bool IsOffScreen() const { return offScreen; }
    const CCollider& GetCollider() const { return collider; }
    CCollider& GetCollider() { return collider; }
    const Matrix& GetWorldMatrix() const { return world; }
    const std::shared_ptr<GqTexture>& GetTexture() const { return texture; }

private:
    void End();

    bool active = false;
    float position[2] = {0.0f, 0.0f};
    Float2 velocity;
    float angle = 0.0f;
    float speed = 0.0f;
    float defaultSpeed = 5.0f;
    Matrix world;
    std::shared_ptr<GqTexture> texture;
    bool offScreen = true;
    CCollider collider{false};
};
