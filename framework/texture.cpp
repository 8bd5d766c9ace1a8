/*
 * Turns image files or caller-supplied memory into GPU textures and gives each the views its bind
 * flags ask for. Load decodes a file, may add smaller levels, and scans the decoded pixels at the
 * end; Create and CreateRenderTarget go through CreateTexture, which scans nothing. Both routes
 * start with Release and finish in CreateViews, so an object ends up with a complete texture or
 * with none. The device is taken from GqDirect3D at each call, and without one no texture is made.
 */
#include "framework/texture.h"

#include <cstdint>
#include <vector>

#include "framework/direct3d.h"
#include "framework/draw_area.h"
#include "platform/file_bytes.h"
#include "platform/gpu/image_io.h"
#include "platform/system.h"

namespace {

// What a texture that is also a depth buffer is read as, and written as.
gpu::Format ShaderFormatOfDepth(gpu::Format format) {
    // A depth format cannot be read by a shader, so a texture used both ways has a typeless format
    // and each view picks its own reading of the same bits.
    switch (format) {
        case gpu::FORMAT_R32_TYPELESS: return gpu::FORMAT_R32_FLOAT;
        case gpu::FORMAT_R24G8_TYPELESS: return gpu::FORMAT_R24_UNORM_X8_TYPELESS;
        case gpu::FORMAT_R16_TYPELESS: return gpu::FORMAT_R16_UNORM;
        default: return gpu::FORMAT_UNKNOWN;
    }
}

gpu::Format DepthFormatOf(gpu::Format format) {
    switch (format) {
        case gpu::FORMAT_R32_TYPELESS: return gpu::FORMAT_D32_FLOAT;
        case gpu::FORMAT_R24G8_TYPELESS: return gpu::FORMAT_D24_UNORM_S8_UINT;
        case gpu::FORMAT_R16_TYPELESS: return gpu::FORMAT_D16_UNORM;
        default: return gpu::FORMAT_UNKNOWN;
    }
}

// The file is read whole, then given to the image loaders in their order.
bool ReadImage(const std::u16string& path, gpu::ScratchImage* image) {
    // The loaders run only if the read succeeded; the read is given the size limit for texture
    // files.
    std::vector<std::uint8_t> bytes;
    return platform::ReadFileBytes(platform::WideToUtf8(path), gpu::kMaxTextureFileBytes, &bytes) &&
           gpu::LoadFromImageMemory(bytes.data(), bytes.size(), image);
}

// Only a large picture's hole is worth drawing around.
constexpr long kSmallestDroppedRect = 256 * 256;
// The sprite programs drop texels of alpha below 0.1: 25 of 255 and under.
constexpr std::uint8_t kDroppedAlpha = 25;

// A level of 8-bit RGBA or BGRA texels, alpha fourth, with all its rows.
bool HoldsFourByteTexels(const gpu::Image& level) {
    // These checks keep the scans inside the buffer: they read byte x * 4 + 3 of a row, so a level
    // 100 texels wide needs a pitch of at least 400 bytes.
    return (level.format == gpu::FORMAT_R8G8B8A8_UNORM || level.format == gpu::FORMAT_B8G8R8A8_UNORM) &&
           level.pixels.size() >= level.rowPitch * level.height && level.rowPitch >= 4u * level.width;
}

// Every texel of every level: a file's own smaller levels need not be
// averages of the first.
bool IsOpaque(const gpu::ScratchImage& image) {
    // Without this test an image with no levels would pass the loops unread and count as opaque.
    if (image.levels.empty()) return false;
    for (const gpu::Image& level : image.levels) {
        // One level in another format, such as a compressed one, makes the whole picture count as
        // not opaque.
        if (!HoldsFourByteTexels(level)) return false;
        for (std::size_t y = 0; y < level.height; ++y) {
            // Rows are stepped by the pitch, which may exceed four bytes per texel when rows are
            // padded.
            const std::uint8_t* row = level.pixels.data() + y * level.rowPitch;
            for (std::size_t x = 0; x < level.width; ++x)
                if (row[x * 4 + 3] != 255) return false;
        }
    }
    return true;
}

gpu::ScissorRect DroppedRectOf(const gpu::ScratchImage& image) {
    // The rectangle describes the first level only, and smaller levels blend or replace its
    // texels. A picture that Load has given a mip chain therefore gets no rectangle.
    if (image.levels.size() != 1) return {};
    const gpu::Image& level = image.levels.front();
    if (!HoldsFourByteTexels(level)) return {};
    const gpu::ScissorRect r = LargestDroppedRect(level.pixels.data(), static_cast<int>(level.width),
                                                  static_cast<int>(level.height), level.rowPitch, kDroppedAlpha);
    // Right and bottom are exclusive. Only the area counts, not the shape: 1024 × 64 gives 65536
    // and is kept, 300 × 200 gives 60000 and is turned into an empty rectangle.
    const long area = static_cast<long>(r.right - r.left) * (r.bottom - r.top);
    return area >= kSmallestDroppedRect ? r : gpu::ScissorRect{};
}

}  // namespace

GqTexture::~GqTexture() { Release(); }

// The old texture is released before anything can fail, so a failed load never leaves the previous
// picture in place.
bool GqTexture::Load(const std::string& filePath, bool renderTarget, bool depthStencil, bool generateMips) {
    Release();
    if (filePath.empty()) return false;
    const std::u16string widePath = ToWide(filePath, platform::CP_SHIFT_JIS);
    unsigned bindFlags = gpu::BIND_SHADER_RESOURCE;
    if (renderTarget) bindFlags |= gpu::BIND_RENDER_TARGET;
    if (depthStencil) bindFlags |= gpu::BIND_DEPTH_STENCIL;

    gpu::ScratchImage image;
    if (!ReadImage(widePath, &image)) {
        Release();
        return false;
    }
    // A file that brings its own smaller levels keeps them. If generating the chain fails, the
    // single level is used and the load goes on.
    if (image.levels.size() == 1 && generateMips) {
        gpu::ScratchImage chain;
        if (gpu::GenerateMipMaps(image, &chain)) image = std::move(chain);
    }
    gpu::Device* device = GqDirect3D::GetInstance()->device.get();
    // With no device the texture stays null, and the test below turns that into a failed load.
    if (device != nullptr) texture = gpu::CreateTexture(*device, image, gpu::USAGE_DEFAULT, bindFlags, 0, 0);
    if (!texture || !CreateViews()) {
        Release();
        return false;
    }
    // Stored only now, because Release clears the path and a failed load must not keep one.
    path = filePath;
    // A picture that can be drawn into keeps no hole: what it holds may change.
    droppedRect = renderTarget || depthStencil ? gpu::ScissorRect{} : DroppedRectOf(image);
    // By now the image may be the generated chain, so those levels are tested too.
    opaque = !renderTarget && !depthStencil && IsOpaque(image);
    return true;
}

bool GqTexture::Create(unsigned width, unsigned height, gpu::Format format, unsigned arraySize,
                       const gpu::SubresourceData* initialData) {
    return CreateTexture(width, height, format, arraySize, gpu::BIND_SHADER_RESOURCE, initialData);
}

bool GqTexture::CreateRenderTarget(unsigned width, unsigned height, gpu::Format format, unsigned arraySize,
                                   const gpu::SubresourceData* initialData) {
    // Both flags let the same texture be drawn into and later sampled.
    if (!CreateTexture(width, height, format, arraySize, gpu::BIND_SHADER_RESOURCE | gpu::BIND_RENDER_TARGET,
                       initialData))
        return false;
    path.clear();
    return true;
}

bool GqTexture::CreateTexture(unsigned width, unsigned height, gpu::Format format, unsigned arraySize,
                              unsigned bindFlags, const gpu::SubresourceData* initialData) {
    // This also resets the path, the dropped rectangle and the opaque flag, so nothing found in an
    // earlier loaded picture applies to the new texture.
    Release();
    gpu::Device* device = GqDirect3D::GetInstance()->device.get();
    if (device == nullptr) return false;
    gpu::Texture2DDesc desc;
    desc.width = width;
    desc.height = height;
    desc.mipLevels = 1;
    desc.arraySize = arraySize;
    desc.format = format;
    // One sample per pixel, quality 0: no multisampling.
    desc.sampleDesc = {1, 0};
    desc.usage = gpu::USAGE_DEFAULT;
    desc.bindFlags = bindFlags;
    texture = device->CreateTexture2D(desc, initialData);
    if (!texture || !CreateViews()) {
        Release();
        return false;
    }
    return true;
}

// Needs the texture member set first. When a view cannot be made, the texture itself is released
// along with the views already built; a missing texture or device only returns false.
bool GqTexture::CreateViews() {
    if (!texture) return false;
    gpu::Device* device = GqDirect3D::GetInstance()->device.get();
    if (device == nullptr) return false;
    // Read back from the texture rather than from the request, so that size, format and level
    // count also hold for textures made from an image.
    description = texture->GetDesc();
    const unsigned bind = description.bindFlags;

    // Each view is dropped before its flag is tested, so a view of an earlier texture cannot
    // survive when the new one lacks the flag.
    renderTargetView.reset();
    if (bind & gpu::BIND_RENDER_TARGET) {
        const gpu::RenderTargetViewDesc desc{description.format, 0};
        renderTargetView = device->CreateRenderTargetView(texture, &desc);
        if (!renderTargetView) {
            Release();
            return false;
        }
    }
    shaderResourceView.reset();
    if (bind & gpu::BIND_SHADER_RESOURCE) {
        gpu::ShaderResourceViewDesc desc;
        // For example, R24G8 typeless is sampled here as R24 with the last 8 bits ignored, while
        // the depth view below takes it as D24 with an S8 stencil.
        desc.format = (bind & gpu::BIND_DEPTH_STENCIL) ? ShaderFormatOfDepth(description.format) : description.format;
        desc.mostDetailedMip = 0;
        // As in Direct3D, all bits set asks for every level from the most detailed one down.
        desc.mipLevels = description.mipLevels == 0 ? 0xFFFFFFFFu : description.mipLevels;
        shaderResourceView = device->CreateShaderResourceView(texture, &desc);
        if (!shaderResourceView) {
            Release();
            return false;
        }
    }
    depthStencilView.reset();
    if (bind & gpu::BIND_DEPTH_STENCIL) {
        const gpu::DepthStencilViewDesc desc{DepthFormatOf(description.format), 0, 0};
        depthStencilView = device->CreateDepthStencilView(texture, &desc);
        if (!depthStencilView) {
            Release();
            return false;
        }
    }
    return true;
}

// Does nothing unless the texture was made with the render target flag and a context exists.
void GqTexture::ClearRenderTarget(const float colour[4]) {
    gpu::DeviceContext* context = GqDirect3D::GetInstance()->context.get();
    if (renderTargetView && context != nullptr) context->ClearRenderTargetView(renderTargetView.get(), colour);
}

// Drops only this object's references; a texture or view that others still share lives on until
// they let go.
void GqTexture::Release() {
    texture.reset();
    shaderResourceView.reset();
    renderTargetView.reset();
    depthStencilView.reset();
    // An empty texture has no size either.
    description = {};
    path.clear();
    droppedRect = {};
    opaque = false;
}

void GqTexture::GetTextureDesc(const gpu::View* view, gpu::Texture2DDesc& desc) {
    // Cleared first, so the caller's old values never remain when there is no view or resource.
    desc = {};
    if (view != nullptr && view->GetResource()) desc = view->GetResource()->GetDesc();
}

std::u16string ToWide(const std::string& text, unsigned codePage) {
    if (text.empty()) return {};
    return platform::MultiByteToWide(text, codePage);
}
