// What the walking dust and the speed lines share: a sprite that drifts at its
// velocity, turned along it and scaled, in its colour. It draws while its life
// is 0 or more; each update lowers the life, and one that had run out comes
// back at the given point with a random scale and life, while its kind lets it.
#pragma once

#include <memory>

#include "framework/sprite_rect.h"
#include "platform/simple_math.h"

class GqTexture;

class CDriftParticle {
public:
    // How a particle of the kind comes back: its scale lies within ±3 of
    // `scale`, its life within ±15 of `life`, in `colour`.
    struct Return {
        float scale;
        float life;
        Float4 colour;
    };

    Float2 GetPosition() const { return position; }
    Float2 GetVelocity() const { return velocity; }
    float GetScale() const { return scale; }
    float GetRotation() const { return rotation; }
    const Float4& GetColour() const { return colour; }
    int GetLife() const { return life; }
    const Matrix& GetWorldMatrix() const { return world; }

    // Moves on by the velocity and builds the matrix around the camera.
    void UpdateMatrix();

protected:
    // At (0, 0), still, scale 5, in the colour with the given life; the
    // texture fetched.
    void InitDrift(const char* texturePath, const Float4& startColour, int startLife);
    void Start(float x, float y, float vx, float vy, float newScale, const Float4& newColour, int newLife);
    // Lowers the life; one that had run out comes back at (x, y) when
    // `comesBack`. True if it came back.
    bool Age(float x, float y, bool comesBack, const Return& back);
    // Turns the sprite along the velocity.
    void FaceVelocity();
    // A size × size quad from the source, while the life is 0 or more.
    void DrawSprite(int size, const SpriteRect& source) const;

    Float2 position;
    Float2 velocity;
    float scale = 0.0f;
    float rotation = 0.0f;
    Float4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    int life = 0;
    Matrix world;
    std::shared_ptr<GqTexture> texture;
};
