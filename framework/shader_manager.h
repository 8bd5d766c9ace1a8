// Owns the sprite shader and the two shader sets nothing draws with.
// (Filled in with the GPU layer.)
#pragma once

#include "framework/sprite_shader.h"

class GqShaderManager {
public:
    static GqShaderManager* GetInstance() {
        static GqShaderManager instance;
        return &instance;
    }

    void Init() {}
    void Release() {}
    GqSpriteShader& GetSpriteShader() { return spriteShader; }

private:
    GqSpriteShader spriteShader;
};
