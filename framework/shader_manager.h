// Owns the sprite shader, which draws everything, and the effect and model
// shader sets with the camera and light buffers, which nothing draws with.
#pragma once

#include "framework/buffer.h"
#include "framework/effect_shader.h"
#include "framework/model_shader.h"
#include "framework/sprite_shader.h"
#include "platform/simple_math.h"

// cbCamera, 160 bytes.
struct CameraConstants {
    Matrix view;
    Matrix projection;
    Float3 cameraPosition;
    int distanceFogEnable = 0;
    Float3 distanceFogColor{1.0f, 1.0f, 1.0f};
    float distanceFogDensity = 0.001f;
};
static_assert(sizeof(CameraConstants) == 160);

// cbLight, 48 bytes.
struct LightConstants {
    Float3 ambientLight{0.3f, 0.3f, 0.3f};
    float padding0 = 0.0f;
    Float3 lightDirection{0.0f, -1.0f, 0.0f};
    float padding1 = 0.0f;
    Float3 lightColor{1.0f, 1.0f, 1.0f};
    float padding2 = 0.0f;
};
static_assert(sizeof(LightConstants) == 48);

class GqShaderManager {
public:
    static GqShaderManager* GetInstance();

    // The three shader sets (their results are not examined), then the camera
    // buffer at slot 7 and the light buffer at slot 8 of both stages.
    void Init();
    void Release();

    GqSpriteShader& GetSpriteShader() { return spriteShader; }

    GqModelShader modelShader;
    GqEffectShader effectShader;
    GqSpriteShader spriteShader;
    GqBuffer cameraBuffer;
    CameraConstants cameraConstants;
    bool cameraDirty = true;
    GqBuffer lightBuffer;
    LightConstants lightConstants;
    bool lightDirty = true;

private:
    GqShaderManager() = default;
};
