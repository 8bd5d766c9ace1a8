// Sizes of the formats: what a level of a texture takes in memory. Free of
// any GPU context, so that image readers can use them on their own.
#include <algorithm>

#include "platform/gpu/gpu.h"

namespace gpu {

bool IsCompressed(Format format) {
    return format == FORMAT_BC1_UNORM || format == FORMAT_BC2_UNORM || format == FORMAT_BC3_UNORM;
}

// For the BC formats an element is a block of 4 by 4 pixels, not one pixel. A format not listed
// gives 0, which makes both pitches 0 as well.
unsigned BytesPerElement(Format format) {
    switch (format) {
        case FORMAT_R32G32B32A32_FLOAT: return 16;
        case FORMAT_R32G32B32_FLOAT: return 12;
        case FORMAT_R16G16B16A16_FLOAT:
        case FORMAT_R32G32_FLOAT: return 8;
        case FORMAT_R8G8B8A8_UNORM:
        case FORMAT_R8G8B8A8_UNORM_SRGB:
        case FORMAT_B8G8R8A8_UNORM:
        case FORMAT_B8G8R8X8_UNORM:
        case FORMAT_R32_TYPELESS:
        case FORMAT_D32_FLOAT:
        case FORMAT_R32_FLOAT:
        case FORMAT_R24G8_TYPELESS:
        case FORMAT_D24_UNORM_S8_UINT:
        case FORMAT_R24_UNORM_X8_TYPELESS: return 4;
        case FORMAT_R16_TYPELESS:
        case FORMAT_D16_UNORM:
        case FORMAT_R16_UNORM: return 2;
        case FORMAT_R8_UNORM: return 1;
        case FORMAT_BC1_UNORM: return 8;
        case FORMAT_BC2_UNORM:
        case FORMAT_BC3_UNORM: return 16;
        default: return 0;
    }
}

// Compressed rows are rows of blocks, with a partial block counted whole: BC1 at width 5 takes (5
// + 3) / 4 = 2 blocks, 16 bytes. The product is formed in size_t.
std::size_t RowPitch(Format format, unsigned width) {
    if (IsCompressed(format)) return std::size_t{BytesPerElement(format)} * std::max(1u, (width + 3) / 4);
    return std::size_t{BytesPerElement(format)} * width;
}

// Rows must be counted in the unit RowPitch uses: 5 by 5 pixels take 2 × 16 = 32 bytes in BC1, but
// 5 × 20 = 100 in R8G8B8A8.
std::size_t SlicePitch(Format format, unsigned width, unsigned height) {
    const std::size_t rows = IsCompressed(format) ? std::max(1u, (height + 3) / 4) : height;
    return RowPitch(format, width) * rows;
}

}  // namespace gpu
