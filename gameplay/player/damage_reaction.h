// The red full-screen overlay that flashes when the player is hit and stays
// faintly on while the player is low on HP. Screen space: no camera.
#pragma once

#include <memory>

#include "platform/simple_math.h"

class GqTexture;

class CDamageReaction {
public:
    // Texture fetched, nothing shown, not low on HP.
    void Init();
    void Flash() { alpha = 0.5f; }
    void SetLowHP(bool value) { lowHP = value; }
    // Shows the alpha of this frame and fades it for the next one.
    void Update();
    void UpdateMatrix();
    void Draw();

    float GetShownAlpha() const { return colour.w; }
    float GetAlpha() const { return alpha; }
    bool IsLowHP() const { return lowHP; }
    const Matrix& GetWorldMatrix() const { return world; }
    const std::shared_ptr<GqTexture>& GetTexture() const { return texture; }

private:
    std::shared_ptr<GqTexture> texture;
    Float2 position;
    Matrix world;
    Float2 size{1280.0f, 720.0f};
    Float4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    float alpha = 0.0f;
    bool lowHP = false;
};
