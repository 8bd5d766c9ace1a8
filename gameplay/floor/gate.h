// The exit gate in the last room of a floor. Once the player has touched it,
// it stays touched until the map manager clears it for the next floor.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/collider.h"
#include "platform/simple_math.h"

class GqTexture;

class CGate {
public:
    CGate() = default;
    // The collider points at the gate's own position copy.
    CGate(const CGate&) = delete;
    CGate& operator=(const CGate&) = delete;

    void Init();
    void SetPosition(float x, float y);
    Float2 GetPosition() const { return position; }
    void Update();
    bool IsTouched() const { return touched != 0; }
    void SetTouched(bool value) { touched = value; }
    void UpdateMatrix();
    void Draw();

    bool IsVisible() const { return visible != 0; }
    const CCollider& GetCollider() const { return collider; }
    CCollider& GetCollider() { return collider; }
    const Matrix& GetWorldMatrix() const { return world; }

private:
    Float2 position;
    // The collider sits here; UpdateMatrix brings it up to the position.
    float colliderPosition[2] = {0.0f, 0.0f};
    Matrix world;
    std::shared_ptr<GqTexture> texture;
    std::uint8_t visible = 1;
    int width = 64;
    int height = 64;
    CCollider collider{false};
    std::uint8_t touched = 0;
};
