// The model shader set: created at start-up, never drawn with.
#pragma once

#include <memory>

#include "framework/buffer.h"
#include "platform/gpu/gpu.h"
#include "platform/simple_math.h"

// cbObject as the model programs read it.
struct ModelObjectConstants {
    Matrix world;
    Float2 uvOffset{0.0f, 0.0f};
    Float2 uvTiling{1.0f, 1.0f};
    // An int rather than a bool, because the shader side reads four bytes here.
    int lightEnable = 1;
    // The fields before this end at 64 + 8 + 8 + 4 = 84 bytes; 12 more reach 96, as constant
    // buffer sizes must be multiples of 16.
    int padding[3] = {0, 0, 0};
};
static_assert(sizeof(ModelObjectConstants) == 96);

// cbMaterial: one Material record.
struct ModelMaterialConstants {
    Float4 baseColor;
    Float3 emissive;
    // Fills the four bytes left after the three emissive floats, so roughness starts a new 16-byte
    // row at 32.
    float metallic = 0.0f;
    float roughness = 0.0f;
    // Brings the 36 bytes so far up to 48.
    float padding[3] = {0.0f, 0.0f, 0.0f};
};
static_assert(sizeof(ModelMaterialConstants) == 48);

class GqModelShader {
public:
    GqModelShader() = default;
    GqModelShader(const GqModelShader&) = delete;
    GqModelShader& operator=(const GqModelShader&) = delete;

    bool Init();
    void Release();

    std::shared_ptr<gpu::VertexShader> vertexShader;
    std::shared_ptr<gpu::InputLayout> inputLayout;
    std::shared_ptr<gpu::PixelShader> pixelShader;
    GqBuffer objectBuffer;
    ModelObjectConstants objectConstants;
    bool objectDirty = true;
    GqBuffer materialBuffer;
    ModelMaterialConstants materialConstants;
    bool materialDirty = true;
};
