// One green sparkle of the burst an item shows when it is picked up. It lives
// from Emit until its life reaches 0 and is then inert until the next Emit.
#pragma once

#include <memory>

#include "platform/simple_math.h"

class GqTexture;

class CRoundParticle {
public:
    void Init();
    // A random drift upward, size, opacity and life.
    void Emit(float x, float y);
    // Moves, shrinks and builds the matrix.
    void Update();
    void Draw();

    Float2 GetPosition() const { return position; }
    Float2 GetVelocity() const { return velocity; }
    float GetScale() const { return scale; }
    const Float4& GetColour() const { return colour; }
    int GetLife() const { return life; }
    const Matrix& GetWorldMatrix() const { return world; }

private:
    Float2 position;
    Float2 velocity;
    float scale = 0.0f;
    float rotation = 0.0f;
    Float4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    int life = 0;
    Matrix world;
    std::shared_ptr<GqTexture> texture;
};
