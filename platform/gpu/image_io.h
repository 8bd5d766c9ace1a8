// Image files to textures: the loaders the game reads its pictures with.
// PNG, JPEG, BMP and GIF (first frame) and TGA and Radiance HDR through
// stb_image, DDS through a small reader of our own. Paths are UTF-16, as the
// game converts them; each loader opens the file itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/gpu.h"

namespace gpu {

struct Image {
    unsigned width = 0;
    unsigned height = 0;
    Format format = FORMAT_UNKNOWN;
    std::size_t rowPitch = 0;
    std::vector<std::uint8_t> pixels;  // rows from the top
};

// One 2D texture's worth of pixels: its mip levels, largest first.
struct ScratchImage {
    unsigned width = 0;
    unsigned height = 0;
    Format format = FORMAT_UNKNOWN;
    std::vector<Image> levels;
};

// PNG, JPEG, BMP, GIF: R8G8B8A8_UNORM, one level.
bool LoadFromWicFile(const std::u16string& path, ScratchImage* image);
// DDS with its stored format and mip levels (2D, one slice): DX10 headers of
// the formats of gpu.h, DXT1/3/5, 32-bit RGB(A) and 8-bit luminance layouts,
// and the float formats by their format codes.
bool LoadFromDdsFile(const std::u16string& path, ScratchImage* image);
bool LoadFromDdsMemory(const std::uint8_t* data, std::size_t size, ScratchImage* image);
// TGA: R8G8B8A8_UNORM. Radiance HDR: R32G32B32A32_FLOAT with alpha 1.
bool LoadFromTgaFile(const std::u16string& path, ScratchImage* image);
bool LoadFromHdrFile(const std::u16string& path, ScratchImage* image);

// Writes an R8G8B8A8_UNORM image as a PNG file (the frame recorder of the
// pixel tests keeps its reference pictures so); false on any failure.
bool SaveToPngFile(const std::u16string& path, const Image& image);

// The full chain below a one-level image, by averaging 2 × 2 texels; false
// for block-compressed formats.
bool GenerateMipMaps(const ScratchImage& source, ScratchImage* chain);

std::shared_ptr<Texture2D> CreateTexture(Device& device, const ScratchImage& image, Usage usage,
                                         unsigned bindFlags, unsigned cpuAccessFlags, unsigned miscFlags);

}  // namespace gpu
