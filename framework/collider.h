// A box or circle embedded in a game object. It follows the owner's position
// through a pointer and carries one layer bit saying what the owner is; the
// collision pass sets its hit bits and may push the owner out of a wall.
#pragma once

#include <cstdint>

#include "platform/simple_math.h"

using ColliderShape = int;
inline constexpr ColliderShape kShapeBox = 0;     // half extents
inline constexpr ColliderShape kShapeCircle = 1;  // radius = half width

using CollisionLayer = std::uint32_t;
inline constexpr CollisionLayer kLayerPlayer = 0x4;
inline constexpr CollisionLayer kLayerPlayerDodge = 0x8;
inline constexpr CollisionLayer kLayerEnemy = 0x10;
inline constexpr CollisionLayer kLayerWall = 0x800;
inline constexpr CollisionLayer kLayerCorridor = 0x1000;
inline constexpr CollisionLayer kLayerDoorSensor = 0x4000;
inline constexpr CollisionLayer kLayerGate = 0x8000;
inline constexpr CollisionLayer kLayerHealItem = 0x10000;
inline constexpr CollisionLayer kLayerWeaponItem = 0x20000;
inline constexpr CollisionLayer kLayerPlayerBullet = 0x400000;
inline constexpr CollisionLayer kLayerEnemyBullet = 0x800000;
inline constexpr CollisionLayer kLayerBombBlast = 0x1000000;

class CCollider {
public:
    // Enabled box, layer 0, half extents 16 × 16, no position.
    CCollider() = default;
    // The same collider, enabled or not from the start.
    explicit CCollider(bool enabledAtStart) : enabled(enabledAtStart) {}

    void SetEnabled(bool on) { enabled = on; }
    bool IsEnabled() const { return enabled; }
    void SetShape(ColliderShape value) { shape = value; }
    ColliderShape GetShape() const { return shape; }
    void SetLayer(std::uint32_t value) { layer = value; }
    std::uint32_t GetLayer() const { return layer; }
    void SetSize(float halfWidthOrRadius, float halfHeightValue) {
        halfWidth = halfWidthOrRadius;
        halfHeight = halfHeightValue;
    }
    // (half width, half height)
    Float2 GetSize() const { return {halfWidth, halfHeight}; }

    // Points the collider at the owner's (x, y); a null pointer is ignored.
    void SetPositionPtr(float* positionXY) {
        if (positionXY != nullptr) position = positionXY;
    }
    const float* GetPositionPtr() const { return position; }
    // Read and written through the owner's position; (0, 0) and nothing
    // written while no position is set.
    Float2 GetPosition() const;
    void SetPosition(float x, float y);

    bool Hit(std::uint32_t mask) const { return (hits & mask) != 0; }
    std::uint32_t GetHits() const { return hits; }
    void AddHits(std::uint32_t bits) { hits |= bits; }
    void ClearHits() { hits = 0; }

private:
    bool enabled = true;
    ColliderShape shape = kShapeBox;
    std::uint32_t layer = 0;
    std::uint32_t hits = 0;
    float* position = nullptr;
    float halfWidth = 16.0f;
    float halfHeight = 16.0f;
};
