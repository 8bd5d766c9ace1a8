// Image files to textures: the loaders the game reads its pictures with.
// PNG, JPEG, BMP and GIF (first frame) and TGA and Radiance HDR through
// stb_image, DDS through a small reader of our own. Each loader decodes bytes
// already in memory, without a GPU: the texture is made from the result.
//
// The files are the player's to replace or damage, so no header is trusted
// with memory: a picture beyond the bounds below is refused before anything is
// allocated for it, and no size a header states makes a loader allocate more
// than the bounds or the file's own length allow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/gpu.h"

namespace gpu {

// The largest picture read from a file, in every format: at most 16,384
// texels a side, as Direct3D 11 allows, and at most 64 MiB in its decoded
// format at its largest level (16,384 × 1,024 or 4,096 × 4,096 texels of
// RGBA8, 16,384 × 256 of four floats). The bytes are the memory bound: no
// loader allocates for a picture more than a small multiple of them (stb's
// working copies of a 16-bit PNG take twice), which is what lets the fuzz
// targets fail any input that allocates more than 256 MiB at once. Every
// texture of the game is far smaller.
inline constexpr unsigned kMaxTextureSize = 16384;
inline constexpr std::size_t kMaxTextureBytes = std::size_t{64} << 20;
// The largest picture file read, four times the decoded bound: above the file
// of any picture within the bounds (a DDS with all its levels stores 4/3 of
// its largest, a 16-bit PNG kept without compression about twice).
inline constexpr std::size_t kMaxTextureFileBytes = 4 * kMaxTextureBytes;
// Whether a picture of that size and format is within them.
bool WithinTextureBounds(unsigned width, unsigned height, Format format);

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

// Each is false for bytes not of its format or damaged.
// PNG, JPEG, BMP, GIF: R8G8B8A8_UNORM, one level.
bool LoadFromWicMemory(const std::uint8_t* data, std::size_t size, ScratchImage* image);
// DDS with its stored format and mip levels (2D, one slice): DX10 headers of
// the formats of gpu.h, DXT1/3/5, 32-bit RGB(A) and 8-bit luminance layouts,
// and the float formats by their format codes.
bool LoadFromDdsMemory(const std::uint8_t* data, std::size_t size, ScratchImage* image);
// TGA: R8G8B8A8_UNORM. Radiance HDR: R32G32B32A32_FLOAT with alpha 1.
bool LoadFromTgaMemory(const std::uint8_t* data, std::size_t size, ScratchImage* image);
bool LoadFromHdrMemory(const std::uint8_t* data, std::size_t size, ScratchImage* image);

// What the texture loader decodes a picture file with: the first of the
// loaders above that takes the bytes, in the order WIC, DDS, TGA, HDR.
bool LoadFromImageMemory(const std::uint8_t* data, std::size_t size, ScratchImage* image);

// Writes an R8G8B8A8_UNORM image as a PNG file (the frame recorder of the
// pixel tests keeps its reference pictures so); false on any failure
// (png_writer.cpp).
bool SaveToPngFile(const std::u16string& path, const Image& image);

// The full chain below a one-level image, by averaging 2 × 2 texels; false
// for block-compressed formats.
bool GenerateMipMaps(const ScratchImage& source, ScratchImage* chain);

// A texture of every level of the picture (texture_upload.cpp).
std::shared_ptr<Texture2D> CreateTexture(Device& device, const ScratchImage& image, Usage usage,
                                         unsigned bindFlags, unsigned cpuAccessFlags, unsigned miscFlags);

}  // namespace gpu
