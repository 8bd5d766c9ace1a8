// The crosshair the player draws at the aim point, in screen space (origin at
// the centre of the view, y up, no camera).
#pragma once

#include <memory>

#include "platform/simple_math.h"

class GqTexture;

class SightGUI {
public:
    void Init();
    // Both truncated toward zero.
    void SetPosition(float x, float y);
    void UpdateMatrix();
    void Draw();

    int GetX() const { return x; }
    int GetY() const { return y; }
    const std::shared_ptr<GqTexture>& GetTexture() const { return texture; }

private:
    int x = 0;
    int y = 0;
    Matrix world;
    std::shared_ptr<GqTexture> texture;
};
