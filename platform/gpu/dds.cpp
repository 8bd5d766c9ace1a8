// A small DDS reader: 2D textures of one slice with their mip levels.
#include <algorithm>
#include <cstring>

#include "platform/gpu/image_io.h"

namespace gpu {

namespace {

// The first character lands in the lowest byte, so the result equals what Read32 gets from the
// same four characters in file order: 'D', 'D', 'S', ' ' gives 0x20534444. Going through unsigned
// char keeps a negative char from spreading its sign into the higher bytes.
constexpr std::uint32_t FourCc(char a, char b, char c, char d) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(a)) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d)) << 24;
}

constexpr std::uint32_t kMagic = FourCc('D', 'D', 'S', ' ');
constexpr std::uint32_t kHeaderSize = 124;
constexpr std::uint32_t kPixelFormatSize = 32;
constexpr std::uint32_t kFlagMipMapCount = 0x20000;
constexpr std::uint32_t kPixelAlpha = 0x1;
constexpr std::uint32_t kPixelFourCc = 0x4;
constexpr std::uint32_t kPixelRgb = 0x40;
constexpr std::uint32_t kPixelLuminance = 0x20000;
constexpr std::uint32_t kCaps2Cubemap = 0x200;
constexpr std::uint32_t kCaps2Volume = 0x200000;
constexpr std::uint32_t kDimensionTexture2D = 3;
constexpr std::uint32_t kMiscTextureCube = 0x4;

// Field offsets in the file, the magic number included.
constexpr std::size_t kOffsetHeaderSize = 4;
constexpr std::size_t kOffsetFlags = 8;
constexpr std::size_t kOffsetHeight = 12;
constexpr std::size_t kOffsetWidth = 16;
constexpr std::size_t kOffsetDepth = 24;
constexpr std::size_t kOffsetMipCount = 28;
constexpr std::size_t kOffsetPixelFormat = 76;
constexpr std::size_t kOffsetCaps2 = 112;
// Byte 128, where the pixels begin, or the DX10 extension that pushes them on to byte 148.
constexpr std::size_t kHeaderEnd = 4 + kHeaderSize;
constexpr std::size_t kDx10HeaderSize = 20;

// Copies through memcpy because the offset need not be aligned for a 32-bit read. It checks no
// bounds: the caller must already know that offset + 4 lies within the data.
std::uint32_t Read32(const std::uint8_t* data, std::size_t offset) {
    std::uint32_t value = 0;
    std::memcpy(&value, data + offset, sizeof value);
    return value;  // DDS is little-endian, as is every machine this runs on
}

// Takes the raw number from the file, so that it is cast to Format only once it is known to be
// listed here. Depth and typeless formats are refused.
bool IsDdsColourFormat(std::uint32_t format) {
    switch (format) {
        case FORMAT_R32G32B32A32_FLOAT:
        case FORMAT_R32G32B32_FLOAT:
        case FORMAT_R16G16B16A16_FLOAT:
        case FORMAT_R32G32_FLOAT:
        case FORMAT_R8G8B8A8_UNORM:
        case FORMAT_R8G8B8A8_UNORM_SRGB:
        case FORMAT_R32_FLOAT:
        case FORMAT_R16_UNORM:
        case FORMAT_R8_UNORM:
        case FORMAT_BC1_UNORM:
        case FORMAT_BC2_UNORM:
        case FORMAT_BC3_UNORM:
        case FORMAT_B8G8R8A8_UNORM:
        case FORMAT_B8G8R8X8_UNORM: return true;
        default: return false;
    }
}

// The format of a header without the DX10 extension.
Format LegacyFormat(const std::uint8_t* pf) {
    // These offsets count from the pixel format block, not from the file: 4 here is byte 80 of the
    // file.
    const std::uint32_t flags = Read32(pf, 4);
    const std::uint32_t fourCc = Read32(pf, 8);
    const std::uint32_t bits = Read32(pf, 12);
    const std::uint32_t r = Read32(pf, 16), g = Read32(pf, 20), b = Read32(pf, 24), a = Read32(pf, 28);
    if (flags & kPixelFourCc) {
        switch (fourCc) {
            case FourCc('D', 'X', 'T', '1'): return FORMAT_BC1_UNORM;
            // DXT2 and DXT4 have the block layouts of DXT3 and DXT5 and differ in having colours
            // premultiplied by alpha, which the returned format does not record.
            case FourCc('D', 'X', 'T', '2'):
            case FourCc('D', 'X', 'T', '3'): return FORMAT_BC2_UNORM;
            case FourCc('D', 'X', 'T', '4'):
            case FourCc('D', 'X', 'T', '5'): return FORMAT_BC3_UNORM;
            // Besides characters, this field can hold a plain Direct3D 9 format number, as it does
            // for these float formats.
            case 113: return FORMAT_R16G16B16A16_FLOAT;
            case 114: return FORMAT_R32_FLOAT;
            case 116: return FORMAT_R32G32B32A32_FLOAT;
            default: return FORMAT_UNKNOWN;
        }
    }
    if ((flags & kPixelRgb) && bits == 32) {
        const bool alpha = (flags & kPixelAlpha) != 0;
        // The masks apply to a little-endian word, so 0xFF is the first byte in memory: red there
        // means RGBA order, and blue there means BGRA.
        if (r == 0xFF && g == 0xFF00 && b == 0xFF0000 && alpha && a == 0xFF000000u) return FORMAT_R8G8B8A8_UNORM;
        if (r == 0xFF0000 && g == 0xFF00 && b == 0xFF) {
            if (alpha && a == 0xFF000000u) return FORMAT_B8G8R8A8_UNORM;
            if (!alpha) return FORMAT_B8G8R8X8_UNORM;
        }
        return FORMAT_UNKNOWN;
    }
    if ((flags & kPixelLuminance) && bits == 8 && r == 0xFF) return FORMAT_R8_UNORM;
    return FORMAT_UNKNOWN;
}

}  // namespace

// Checks the header, settles the format, then copies the levels one after another, largest first.
// The result is built aside and moved out at the end, so a false return leaves the caller's image
// as it was.
bool LoadFromDdsMemory(const std::uint8_t* data, std::size_t size, ScratchImage* image) {
    // The size test must come first: it is what keeps the header reads here and below inside the
    // data.
    if (size < kHeaderEnd || Read32(data, 0) != kMagic || Read32(data, kOffsetHeaderSize) != kHeaderSize) return false;
    const std::uint8_t* pf = data + kOffsetPixelFormat;
    if (Read32(pf, 0) != kPixelFormatSize) return false;
    const std::uint32_t width = Read32(data, kOffsetWidth);
    const std::uint32_t height = Read32(data, kOffsetHeight);
    const std::uint32_t caps2 = Read32(data, kOffsetCaps2);
    if (width == 0 || height == 0) return false;
    if ((caps2 & (kCaps2Cubemap | kCaps2Volume)) || Read32(data, kOffsetDepth) > 1) return false;
    // The count field means something only when its flag is set; without the flag, or with a count
    // of 0, the file has just its top level.
    std::uint32_t mipCount = (Read32(data, kOffsetFlags) & kFlagMipMapCount) ? Read32(data, kOffsetMipCount) : 1;
    if (mipCount == 0) mipCount = 1;

    std::size_t offset = kHeaderEnd;
    Format format = FORMAT_UNKNOWN;
    if ((Read32(pf, 4) & kPixelFourCc) && Read32(pf, 8) == FourCc('D', 'X', '1', '0')) {
        if (size < kHeaderEnd + kDx10HeaderSize) return false;
        const std::uint32_t dxgiFormat = Read32(data, kHeaderEnd);
        // The extension is read as format, dimension, misc flags and array size, four bytes each.
        // An array size of 0 passes like 1.
        if (!IsDdsColourFormat(dxgiFormat) || Read32(data, kHeaderEnd + 4) != kDimensionTexture2D ||
            (Read32(data, kHeaderEnd + 8) & kMiscTextureCube) || Read32(data, kHeaderEnd + 12) > 1)
            return false;
        format = static_cast<Format>(dxgiFormat);
        offset += kDx10HeaderSize;
    } else {
        format = LegacyFormat(pf);
    }
    if (format == FORMAT_UNKNOWN || !WithinTextureBounds(width, height, format)) return false;

    // Halving the longer side down to 1 gives the most levels possible: 256 by 64 allows 9.
    // Refusing more also keeps the shifts by level below 32 bits.
    unsigned fullChain = 1;
    for (std::uint32_t s = std::max(width, height); s > 1; s /= 2) ++fullChain;
    if (mipCount > fullChain) return false;

    ScratchImage result;
    result.width = width;
    result.height = height;
    result.format = format;
    for (std::uint32_t level = 0; level < mipCount; ++level) {
        Image mip;
        // The shorter side reaches 1 first and stays there: 8 by 2 goes on to 4 by 1, 2 by 1 and 1
        // by 1.
        mip.width = std::max(1u, width >> level);
        mip.height = std::max(1u, height >> level);
        mip.format = format;
        mip.rowPitch = RowPitch(format, mip.width);
        const std::size_t bytes = SlicePitch(format, mip.width, mip.height);
        // Offset never passes size, since the header checks and this test on earlier levels see to
        // that, so the subtraction cannot wrap. Comparing offset + bytes with size instead could
        // overflow.
        if (bytes > size - offset) return false;  // truncated
        mip.pixels.assign(data + offset, data + offset + bytes);
        offset += bytes;
        result.levels.push_back(std::move(mip));
    }
    *image = std::move(result);
    return true;
}

}  // namespace gpu
