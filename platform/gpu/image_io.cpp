/*
 * Turns encoded picture bytes in memory into a ScratchImage of one level, and builds a full mip
 * chain from such an image. The loaders here look at the leading bytes, run the checks for that
 * format and then pass the bytes to stb through one shared helper, which tests the size before and
 * after decoding. They leave the output untouched when they return false, so LoadFromImageMemory
 * can try one format after another on the same image.
 */
#include "platform/gpu/image_io.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>

#include "platform/gpu/stb_input_checks.h"

namespace gpu {

namespace {

// The size is compared first, so input shorter than the prefix is never read past its end.
bool StartsWith(const std::uint8_t* data, std::size_t size, std::string_view prefix) {
    return size >= prefix.size() && std::memcmp(data, prefix.data(), prefix.size()) == 0;
}

bool IsPng(const std::uint8_t* data, std::size_t size) { return StartsWith(data, size, "\x89PNG\r\n\x1a\n"); }
bool IsJpeg(const std::uint8_t* data, std::size_t size) { return StartsWith(data, size, "\xFF\xD8\xFF"); }

// PNG and JPEG get further checks in LoadFromWicMemory; BMP and GIF go to the decoder on this
// match alone.
bool IsWicFormat(const std::uint8_t* data, std::size_t size) {
    return IsPng(data, size) || IsJpeg(data, size) ||
           StartsWith(data, size, "BM") || StartsWith(data, size, "GIF87a") || StartsWith(data, size, "GIF89a");
}

bool IsHdrFormat(const std::uint8_t* data, std::size_t size) {
    return StartsWith(data, size, "#?RADIANCE") || StartsWith(data, size, "#?RGBE");
}

// The colour-map type, a TGA's second byte, is 0 or 1. No other format stb
// reads starts so, so such bytes can only be taken for a TGA: stb's guess at
// a format from its contents reaches no further.
bool MayBeTga(const std::uint8_t* data, std::size_t size) { return size >= 2 && data[1] <= 1; }

// The sign is tested before the casts, which would turn a negative int into a huge unsigned value.
bool Fits(int width, int height, Format format) {
    return width > 0 && height > 0 &&
           WithinTextureBounds(static_cast<unsigned>(width), static_cast<unsigned>(height), format);
}

// Copies SlicePitch bytes out of pixels, so the buffer must hold that many with no padding between
// rows. The caller still owns it.
void SetSingleLevel(ScratchImage* image, unsigned width, unsigned height, Format format, const void* pixels) {
    Image level;
    level.width = width;
    level.height = height;
    level.format = format;
    level.rowPitch = RowPitch(format, width);
    const std::size_t size = SlicePitch(format, width, height);
    const auto* begin = static_cast<const std::uint8_t*>(pixels);
    level.pixels.assign(begin, begin + size);
    image->width = width;
    image->height = height;
    image->format = format;
    // A reused image may hold levels from an earlier load.
    image->levels.clear();
    image->levels.push_back(std::move(level));
}

// Decodes with stb into one level of the format. stb allocates for the size
// a header states, so the header is read on its own first and a picture
// beyond the bounds goes no further.
template <typename Texel>
bool DecodeWithStb(const std::uint8_t* data, std::size_t size, Format format,
                   Texel* (*load)(const stbi_uc*, int, int*, int*, int*, int), ScratchImage* image) {
    // stb takes the length as an int, so a larger size could not be passed on intact.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0 || !Fits(width, height, format))
        return false;
    // The final 4 makes stb return four channels whatever the file holds, so format must describe
    // four Texel values per pixel.
    Texel* pixels = load(data, length, &width, &height, &channels, 4);
    if (pixels == nullptr) return false;
    // The decoder that ran need not be the one whose header was read.
    const bool fits = Fits(width, height, format);
    if (fits) SetSingleLevel(image, static_cast<unsigned>(width), static_cast<unsigned>(height), format, pixels);
    // Reached whether or not the picture fits, and only after the pixels have been copied.
    stbi_image_free(pixels);
    return fits;
}

// Makes each target texel the mean of a 2x2 block of the source. Indexing goes by width and not by
// rowPitch, so both images need tightly packed rows, and the target's pixels must already be
// sized.
template <typename T>
void AverageLevel(const Image& source, Image* target, unsigned channels) {
    const auto* src = reinterpret_cast<const T*>(source.pixels.data());
    auto* dst = reinterpret_cast<T*>(target->pixels.data());
    for (unsigned y = 0; y < target->height; ++y) {
        // The clamp matters once a side is down to 1: row 1 becomes row 0 and is counted twice,
        // which keeps the divisor at 4. A source 5 high gives two target rows, from rows 0 and 1
        // and rows 2 and 3.
        const unsigned y0 = std::min(2 * y, source.height - 1);
        const unsigned y1 = std::min(2 * y + 1, source.height - 1);
        for (unsigned x = 0; x < target->width; ++x) {
            const unsigned x0 = std::min(2 * x, source.width - 1);
            const unsigned x1 = std::min(2 * x + 1, source.width - 1);
            for (unsigned c = 0; c < channels; ++c) {
                const auto at = [&](unsigned sx, unsigned sy) {
                    return static_cast<double>(src[(std::size_t{sy} * source.width + sx) * channels + c]);
                };
                const double sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                // Integers are rounded to nearest by adding 2 before the cast truncates: a sum of
                // 6 gives 2, a sum of 5 gives 1. The largest byte sum, 1020, gives 255.5 and so
                // still fits as 255.
                if constexpr (std::is_floating_point_v<T>) dst[(std::size_t{y} * target->width + x) * channels + c] = static_cast<T>(sum / 4);
                else dst[(std::size_t{y} * target->width + x) * channels + c] = static_cast<T>((sum + 2) / 4);
            }
        }
    }
}

}  // namespace

bool WithinTextureBounds(unsigned width, unsigned height, Format format) {
    return width <= kMaxTextureSize && height <= kMaxTextureSize &&
           SlicePitch(format, width, height) <= kMaxTextureBytes;
}

bool LoadFromWicMemory(const std::uint8_t* data, std::size_t size, ScratchImage* image) {
    if (!IsWicFormat(data, size)) return false;
    if (IsJpeg(data, size) && (!JpegHuffmanCountsFit(data, size) || !JpegScanTablesDefined(data, size))) return false;
    if (IsPng(data, size) && !PngChunksFit(data, size)) return false;
    // Declared outside the if because data may point into it until decoding ends.
    std::vector<std::uint8_t> withoutEmptyData;
    if (IsPng(data, size) && CopyWithoutEmptyPngDataChunks(data, size, &withoutEmptyData)) {
        data = withoutEmptyData.data();
        size = withoutEmptyData.size();
    }
    return DecodeWithStb(data, size, FORMAT_R8G8B8A8_UNORM, &stbi_load_from_memory, image);
}

bool LoadFromTgaMemory(const std::uint8_t* data, std::size_t size, ScratchImage* image) {
    // A TGA has no leading signature, so the second byte and the data check decide together.
    if (!MayBeTga(data, size) || !TgaDataCoversPicture(data, size)) return false;
    return DecodeWithStb(data, size, FORMAT_R8G8B8A8_UNORM, &stbi_load_from_memory, image);
}

// Decodes to floats, which takes 16 bytes a pixel where the other stb loaders here take 4.
bool LoadFromHdrMemory(const std::uint8_t* data, std::size_t size, ScratchImage* image) {
    if (!IsHdrFormat(data, size) || !HdrRunsAdvance(data, size)) return false;
    return DecodeWithStb(data, size, FORMAT_R32G32B32A32_FLOAT, &stbi_loadf_from_memory, image);
}

// Stops at the first loader that succeeds. An HDR file still gets past the TGA attempt, as its
// second byte is '?', 63, and MayBeTga wants at most 1.
bool LoadFromImageMemory(const std::uint8_t* data, std::size_t size, ScratchImage* image) {
    return LoadFromWicMemory(data, size, image) || LoadFromDdsMemory(data, size, image) ||
           LoadFromTgaMemory(data, size, image) || LoadFromHdrMemory(data, size, image);
}

// Needs exactly one level and one of the listed formats. The chain is written only at the end, so
// it is unchanged on failure and may even be the source itself.
bool GenerateMipMaps(const ScratchImage& source, ScratchImage* chain) {
    if (source.levels.size() != 1) return false;
    unsigned channels = 0;
    bool isFloat = false;
    switch (source.format) {
        // Channels are averaged independently, so RGBA and BGRA orders share one path.
        case FORMAT_R8G8B8A8_UNORM:
        case FORMAT_R8G8B8A8_UNORM_SRGB:
        case FORMAT_B8G8R8A8_UNORM:
        case FORMAT_B8G8R8X8_UNORM: channels = 4; break;
        case FORMAT_R8_UNORM: channels = 1; break;
        case FORMAT_R32G32B32A32_FLOAT: channels = 4; isFloat = true; break;
        case FORMAT_R32_FLOAT: channels = 1; isFloat = true; break;
        default: return false;
    }
    ScratchImage result;
    result.width = source.width;
    result.height = source.height;
    result.format = source.format;
    result.levels.push_back(source.levels[0]);
    // Halves each side, never below 1, until both are 1: 5x2 gives 2x1 and then 1x1, three levels
    // in all.
    while (result.levels.back().width > 1 || result.levels.back().height > 1) {
        // This reference dies when push_back reallocates the vector, so it is taken afresh on each
        // pass and not used after the push.
        const Image& above = result.levels.back();
        Image level;
        level.width = std::max(1u, above.width / 2);
        level.height = std::max(1u, above.height / 2);
        level.format = source.format;
        level.rowPitch = RowPitch(source.format, level.width);
        level.pixels.resize(SlicePitch(source.format, level.width, level.height));
        if (isFloat) AverageLevel<float>(above, &level, channels);
        else AverageLevel<std::uint8_t>(above, &level, channels);
        result.levels.push_back(std::move(level));
    }
    *chain = std::move(result);
    return true;
}

}  // namespace gpu
