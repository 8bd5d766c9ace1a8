// The half-transparent oval under the player and under each pick-up item. The
// owner moves it under itself every frame, gives it its size and squash, and
// draws it before its own sprite.
#pragma once

#include <memory>

#include "framework/sprite_rect.h"
#include "platform/simple_math.h"

class GqTexture;

class CShadow {
public:
    // A 1 × 1 shadow at (200, −200), unsquashed.
    void Init();
    void SetPosition(float x, float y) { position = {x, y}; }
    void SetScale(float x, float y) { scale = {x, y}; }
    void SetSize(float width, float height) { size = {width, height}; }
    // Culling against the view and the world matrix (scale, then translation).
    void Update();
    void Draw();

    bool IsCulled() const { return culled; }
    const Matrix& GetWorldMatrix() const { return world; }
    const std::shared_ptr<GqTexture>& GetTexture() const { return texture; }

private:
    std::shared_ptr<GqTexture> texture;
    Matrix translation;
    Matrix scaling;
    Matrix world;
    Float2 position;
    Float4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    SpriteRect source;
    Float2 scale{0.0f, 0.0f};
    Float2 size{0.0f, 0.0f};
    bool culled = false;
};
