// The effect shader set: created at start-up, never drawn with.
#pragma once

#include <memory>

#include "framework/buffer.h"
#include "platform/gpu/gpu.h"
#include "platform/simple_math.h"

// cbPerObject as the effect programs read it.
struct EffectObjectConstants {
    Matrix world;
    Float2 uvOffset{0.0f, 0.0f};
    Float2 uvTiling{1.0f, 1.0f};
};
static_assert(sizeof(EffectObjectConstants) == 80);

class GqEffectShader {
public:
    GqEffectShader() = default;
    GqEffectShader(const GqEffectShader&) = delete;
    GqEffectShader& operator=(const GqEffectShader&) = delete;

    bool Init();
    void Release();

    std::shared_ptr<gpu::VertexShader> vertexShader;
    std::shared_ptr<gpu::InputLayout> inputLayout;
    std::shared_ptr<gpu::PixelShader> pixelShader;
    GqBuffer objectBuffer;
    EffectObjectConstants objectConstants;
    bool objectDirty = true;
};
