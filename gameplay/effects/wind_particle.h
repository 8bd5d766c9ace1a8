// One of the two long streaks drawn across the screen while the player slides.
// A streak fades in, then out while it flies on, and starts again at a new
// random place as long as its respawn flag is set. Screen space: no camera.
#pragma once

#include <memory>

#include "framework/sprite_rect.h"
#include "platform/simple_math.h"

class GqTexture;

// 0 vertical streaks, 1 horizontal streaks.
inline constexpr int kWindVertical = 0;
inline constexpr int kWindHorizontal = 1;

class CWindParticle {
public:
    void Init();
    void SetMode(int value) { mode = value; }
    // Stores them; the alpha starts at a and rises.
    void Emit(bool active, float x, float y, float vx, float vy, float lengthScale, float widthScale, float r, float g,
              float b, float a, bool respawn);
    void Kill();
    // Respawns, fades, moves and builds the matrix.
    void Update();
    void Draw();

    bool IsActive() const { return active; }
    bool IsRespawning() const { return respawn; }
    bool IsFadingIn() const { return fadingIn; }
    float GetAlpha() const { return alpha; }
    Float2 GetPosition() const { return position; }
    Float2 GetVelocity() const { return velocity; }
    float GetLengthScale() const { return lengthScale; }
    float GetWidthScale() const { return widthScale; }
    const Float4& GetColour() const { return colour; }
    const Matrix& GetWorldMatrix() const { return world; }

private:
    void Respawn();

    bool active = false;
    bool respawn = false;
    bool fadingIn = false;
    float alpha = 0.0f;
    Float2 position;
    Float2 velocity;
    float lengthScale = 0.0f;
    float widthScale = 0.0f;
    Float4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    SpriteRect source;
    Matrix world;
    Matrix translation;
    Matrix rotation;
    Matrix scaling;
    std::shared_ptr<GqTexture> texture;
    int mode = kWindVertical;
};
