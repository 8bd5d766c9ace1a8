/*
 * Builds the model shader set's GPU objects and two constant buffers, one for the object and one
 * for the material. Init releases any earlier set first, and the buffers are created only once
 * both shaders and the layout exist, filled with the current constants. On failure the set is left
 * released.
 */
#include "framework/model_shader.h"

#include "framework/direct3d.h"
#include "shaders/embedded_shaders.h"

bool GqModelShader::Init() {
    Release();
    gpu::Device* device = GqDirect3D::GetInstance()->device.get();
    if (device == nullptr) return false;
    vertexShader = device->CreateVertexShader({kShader_model_vs, {}});
    if (vertexShader) {
        // One vertex is 32 bytes: position from 0, texture coordinates from 12, normal from 20.
        const gpu::InputElementDesc layout[] = {
            {"POSITION", 0, gpu::FORMAT_R32G32B32_FLOAT, 0, 0},
            {"TEXCOORD", 0, gpu::FORMAT_R32G32_FLOAT, 0, 12},
            {"NORMAL", 0, gpu::FORMAT_R32G32B32_FLOAT, 0, 20},
        };
        inputLayout = device->CreateInputLayout(layout, 3, *vertexShader);
    }
    pixelShader = device->CreatePixelShader(
        {kShader_model_ps, {{"g_baseTex", 0, 0}, {"g_emissiveTex", 1, 0}, {"g_mrTex", 2, 0}}});
    if (!vertexShader || !inputLayout || !pixelShader) {
        Release();
        return false;
    }
    const gpu::SubresourceData objectData{&objectConstants, 0, 0};
    objectBuffer.Create(gpu::BIND_CONSTANT_BUFFER, sizeof objectConstants, gpu::USAGE_DYNAMIC, &objectData);
    const gpu::SubresourceData materialData{&materialConstants, 0, 0};
    materialBuffer.Create(gpu::BIND_CONSTANT_BUFFER, sizeof materialConstants, gpu::USAGE_DYNAMIC, &materialData);
    return true;
}

void GqModelShader::Release() {
    vertexShader.reset();
    inputLayout.reset();
    pixelShader.reset();
    objectBuffer.Release();
    objectDirty = true;
    materialBuffer.Release();
    // Both flags stay true through Init, though the new buffers already start with the constants'
    // values.
    materialDirty = true;
}
