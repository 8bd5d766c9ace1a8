// One 2D texture with its views: an image file loaded by path, a texture made
// from memory, or a render target that a screen draws into and then draws as a
// sprite. An empty texture (no texture object) draws nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/gpu/gpu.h"

class GqTexture {
public:
    GqTexture() = default;
    ~GqTexture();
    GqTexture(const GqTexture&) = delete;
    GqTexture& operator=(const GqTexture&) = delete;

    // Reads an image file (PNG, JPEG, BMP, then DDS, then TGA, then Radiance
    // HDR). The path is narrow code-page-932 text. False, and empty, when no
    // loader can read it.
    bool Load(const std::string& path, bool renderTarget, bool depthStencil, bool generateMips);
    // One mip level, bound for shader input only, filled from initialData
    // when given.
    bool Create(unsigned width, unsigned height, gpu::Format format, unsigned arraySize,
                const gpu::SubresourceData* initialData);
    // As Create, bound for shader input and as a render target.
    bool CreateRenderTarget(unsigned width, unsigned height, gpu::Format format, unsigned arraySize,
                            const gpu::SubresourceData* initialData);
    // The views the texture's bind flags call for.
    bool CreateViews();
    void ClearRenderTarget(const float colour[4]);
    // Leaves the texture empty; safe to run twice.
    void Release();

    bool IsEmpty() const { return texture == nullptr; }
    unsigned GetWidth() const { return description.width; }
    unsigned GetHeight() const { return description.height; }

    // The description of the 2D texture behind a view; zeroed when there is none.
    static void GetTextureDesc(const gpu::View* view, gpu::Texture2DDesc& desc);

    std::shared_ptr<gpu::Texture2D> texture;
    gpu::Texture2DDesc description;
    std::shared_ptr<gpu::ShaderResourceView> shaderResourceView;
    std::shared_ptr<gpu::RenderTargetView> renderTargetView;
    std::shared_ptr<gpu::DepthStencilView> depthStencilView;
    std::string path;
    // Of a loaded picture: its largest rectangle of texels that the sprite
    // programs' alpha test drops (rows from the top), empty when it has none
    // worth leaving out.
    gpu::ScissorRect droppedRect{};
    // Of a loaded picture: every texel has alpha 255.
    bool opaque = false;

private:
    bool CreateTexture(unsigned width, unsigned height, gpu::Format format, unsigned arraySize,
                       unsigned bindFlags, const gpu::SubresourceData* initialData);
};

// Narrow text of a code page (932, Shift-JIS, for every caller) to UTF-16; an
// empty input or a failed conversion gives an empty string.
std::u16string ToWide(const std::string& text, unsigned codePage);
