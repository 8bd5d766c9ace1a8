// Draws every sprite and shape of the game. (Filled in with the GPU layer.)
#pragma once

#include "platform/simple_math.h"

class GqSpriteShader {
public:
    bool Init() { return true; }
    void Release() {}
    void Begin(bool, bool) {}
    void End() {}
    void DrawRect(int, int, int, int, const Float4*, bool) {}
    void DrawCircle(int, int, int, const Float4*, bool) {}

    // Callers store their world matrix here and mark it dirty before drawing.
    Matrix worldMatrix;
    bool spriteDirty = true;
};
