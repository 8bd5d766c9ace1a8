/*
 * Builds the effect shader set's GPU objects from the embedded programs. Init first releases what
 * an earlier call made, so it can run again; without a device, or when a shader or the layout is
 * missing, it returns false and leaves the set released.
 */
#include "framework/effect_shader.h"

#include "framework/direct3d.h"
#include "shaders/embedded_shaders.h"

bool GqEffectShader::Init() {
    Release();
    gpu::Device* device = GqDirect3D::GetInstance()->device.get();
    if (device == nullptr) return false;
    vertexShader = device->CreateVertexShader({kShader_effect_vs, {}});
    if (vertexShader) {
        // Offsets count bytes in one vertex: three position floats end at 12, two texture floats
        // at 20, four colour floats at 36.
        const gpu::InputElementDesc layout[] = {
            {"POSITION", 0, gpu::FORMAT_R32G32B32_FLOAT, 0, 0},
            {"TEXCOORD", 0, gpu::FORMAT_R32G32_FLOAT, 0, 12},
            {"COLOR", 0, gpu::FORMAT_R32G32B32A32_FLOAT, 0, 20},
        };
        inputLayout = device->CreateInputLayout(layout, 3, *vertexShader);
    }
    pixelShader = device->CreatePixelShader({kShader_effect_ps, {{"g_tex", 0, 0}}});
    if (!vertexShader || !inputLayout || !pixelShader) {
        Release();
        return false;
    }
    const gpu::SubresourceData data{&objectConstants, 0, 0};
    objectBuffer.Create(gpu::BIND_CONSTANT_BUFFER, sizeof objectConstants, gpu::USAGE_DYNAMIC, &data);
    return true;
}

void GqEffectShader::Release() {
    vertexShader.reset();
    inputLayout.reset();
    pixelShader.reset();
    objectBuffer.Release();
    // Init does not clear this flag, so it is still true after a successful Init.
    objectDirty = true;
}
