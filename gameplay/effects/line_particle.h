// Speed lines around the sliding player. A line lives while its life is 0 or
// more; a dead one comes back in Update while its respawn flag is set.
#pragma once

#include <memory>

#include "platform/simple_math.h"

class GqTexture;

class CLineParticle {
public:
    void Init();
    void Emit(float x, float y, float vx, float vy, float scale, float r, float g, float b, float a, int life,
              bool respawn);
    // Lets the line finish its current life and stay dead.
    void Kill();

    // (x, y) is where a dead line comes back while respawning.
    void Update(float x, float y);
    void UpdateMatrix();
    void Draw();

    Float2 GetPosition() const { return position; }
    Float2 GetVelocity() const { return velocity; }
    float GetScale() const { return scale; }
    float GetRotation() const { return rotation; }
    const Float4& GetColour() const { return colour; }
    int GetLife() const { return life; }
    bool IsRespawning() const { return respawn; }
    const Matrix& GetWorldMatrix() const { return world; }

private:
    Float2 position;
    Float2 velocity;
    float scale = 0.0f;
    float rotation = 0.0f;
    Float4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    int life = 0;
    bool respawn = false;
    Matrix world;
    std::shared_ptr<GqTexture> texture;
};
