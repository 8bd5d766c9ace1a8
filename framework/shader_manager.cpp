/*
 * Sets up the three shader sets and two constant buffers, which it binds to both the vertex and
 * the pixel stage. Init needs the Direct3D device to exist already, since it reads the context and
 * the back buffer's size from GqDirect3D. Release frees the sets and the buffers and raises both
 * dirty flags again.
 */
#include "framework/shader_manager.h"

#include "framework/direct3d.h"
#include "framework/texture.h"

namespace {

constexpr unsigned kCameraSlot = 7;
constexpr unsigned kLightSlot = 8;

// A left-handed perspective projection of a 60° vertical field of view.
Matrix PerspectiveFov60(float aspect, float nearZ, float farZ) {
    // 1 / tan(30°), half of the 60° field.
    constexpr float yScale = 1.7320508f;
    Matrix m;
    // Divided by the aspect so that shapes keep their proportions: at 16:9 it is about 0.974.
    m.m[0][0] = yScale / aspect;
    m.m[1][1] = yScale;
    // With the offset in m[3][2], depth runs from 0 to 1 after the division by w: z = nearZ gives
    // 0, z = farZ gives farZ / farZ = 1.
    m.m[2][2] = farZ / (farZ - nearZ);
    // Copies the view depth into w, which makes distant things smaller.
    m.m[2][3] = 1.0f;
    m.m[3][2] = -nearZ * farZ / (farZ - nearZ);
    m.m[3][3] = 0.0f;
    return m;
}

}  // namespace

GqShaderManager* GqShaderManager::GetInstance() {
    static GqShaderManager instance;
    return &instance;
}

void GqShaderManager::Init() {
    modelShader.Init();
    effectShader.Init();
    spriteShader.Init();
    GqDirect3D* d3d = GqDirect3D::GetInstance();

    const gpu::SubresourceData cameraData{&cameraConstants, 0, 0};
    cameraBuffer.Create(gpu::BIND_CONSTANT_BUFFER, sizeof cameraConstants, gpu::USAGE_DYNAMIC, &cameraData);
    if (d3d->context) {
        d3d->context->VSSetConstantBuffer(kCameraSlot, cameraBuffer.buffer);
        d3d->context->PSSetConstantBuffer(kCameraSlot, cameraBuffer.buffer);
    }
    // A camera at (0, 0, −5) looking along +z; nothing uploads these.
    cameraConstants.view = Matrix::CreateTranslation(0.0f, 0.0f, 5.0f);
    gpu::Texture2DDesc backBuffer;
    GqTexture::GetTextureDesc(d3d->backBufferView.get(), backBuffer);
    // Without a back buffer height there is no aspect to divide by, and the projection keeps its
    // former value.
    if (backBuffer.height > 0) {
        const float aspect = static_cast<float>(backBuffer.width) / static_cast<float>(backBuffer.height);
        cameraConstants.projection = PerspectiveFov60(aspect, 0.01f, 1000.0f);
    }
    cameraDirty = true;

    const gpu::SubresourceData lightData{&lightConstants, 0, 0};
    lightBuffer.Create(gpu::BIND_CONSTANT_BUFFER, sizeof lightConstants, gpu::USAGE_DYNAMIC, &lightData);
    if (d3d->context) {
        d3d->context->VSSetConstantBuffer(kLightSlot, lightBuffer.buffer);
        d3d->context->PSSetConstantBuffer(kLightSlot, lightBuffer.buffer);
    }
}

void GqShaderManager::Release() {
    modelShader.Release();
    effectShader.Release();
    spriteShader.Release();
    cameraBuffer.Release();
    cameraDirty = true;
    lightBuffer.Release();
    lightDirty = true;
}
