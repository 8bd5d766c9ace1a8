// Dust at the player's feet while walking. A particle lives while its life is
// 0 or more; a dead one comes back in Update only while its enabled flag is set.
#pragma once

#include <memory>

#include "platform/simple_math.h"

class GqTexture;

class CSmokeParticle {
public:
    void Init();
    // Stores all eleven values; the rotation is left as it is.
    void Emit(float x, float y, float vx, float vy, float scale, float r, float g, float b, float a, int life,
              bool enabled);
    // The life before lowering it by one.
    int TickLife() { return life--; }
    void Kill();
    // A random point of the ellipse with radii (rx, ry) around (cx, cy);
    // touches no particle.
    static Float2 RandomPointInEllipse(float rx, float ry, float cx, float cy);

    // (x, y) is where a dead, enabled particle comes back.
    void Update(float x, float y);
    void UpdateMatrix();
    void Draw();

    Float2 GetPosition() const { return position; }
    Float2 GetVelocity() const { return velocity; }
    float GetScale() const { return scale; }
    float GetRotation() const { return rotation; }
    const Float4& GetColour() const { return colour; }
    int GetLife() const { return life; }
    bool IsEnabled() const { return enabled; }
    const Matrix& GetWorldMatrix() const { return world; }

private:
    Float2 position;
    Float2 velocity;
    float scale = 0.0f;
    float rotation = 0.0f;
    Float4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    int life = 0;
    bool enabled = false;
    Matrix world;
    std::shared_ptr<GqTexture> texture;
};
