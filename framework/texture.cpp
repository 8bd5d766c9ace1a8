#include "framework/texture.h"

#include "platform/system.h"

// Interim body: the texture stays empty until the GPU layer lands.
GqTexture::~GqTexture() { Release(); }

bool GqTexture::Load(const std::string&, bool, bool, bool) {
    Release();
    return false;
}

bool GqTexture::Create(unsigned, unsigned, gpu::Format, unsigned, const gpu::SubresourceData*) {
    Release();
    return false;
}

bool GqTexture::CreateRenderTarget(unsigned, unsigned, gpu::Format, unsigned, const gpu::SubresourceData*) {
    Release();
    return false;
}

bool GqTexture::CreateViews() { return false; }

void GqTexture::ClearRenderTarget(const float*) {}

void GqTexture::Release() {
    texture.reset();
    shaderResourceView.reset();
    renderTargetView.reset();
    depthStencilView.reset();
    path.clear();
}

void GqTexture::GetTextureDesc(const gpu::View*, gpu::Texture2DDesc& desc) { desc = {}; }

std::u16string ToWide(const std::string& text, unsigned codePage) {
    if (text.empty()) return {};
    return platform::MultiByteToWide(text, codePage);
}
