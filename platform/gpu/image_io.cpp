#include "platform/gpu/image_io.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <type_traits>

#include "platform/system.h"

namespace gpu {

namespace {

bool ReadWholeFile(const std::u16string& path, std::vector<std::uint8_t>* bytes) {
    std::ifstream file(platform::WideToUtf8(path), std::ios::binary);
    if (!file) return false;
    bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() && std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

bool IsWicFormat(const std::vector<std::uint8_t>& bytes) {
    return StartsWith(bytes, "\x89PNG\r\n\x1a\n") || StartsWith(bytes, "\xFF\xD8\xFF") || StartsWith(bytes, "BM") ||
           StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a");
}

bool IsHdrFormat(const std::vector<std::uint8_t>& bytes) {
    return StartsWith(bytes, "#?RADIANCE") || StartsWith(bytes, "#?RGBE");
}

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
    image->levels.clear();
    image->levels.push_back(std::move(level));
}

bool DecodeEightBit(const std::vector<std::uint8_t>& bytes, ScratchImage* image) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) return false;
    SetSingleLevel(image, static_cast<unsigned>(width), static_cast<unsigned>(height), FORMAT_R8G8B8A8_UNORM, pixels);
    stbi_image_free(pixels);
    return true;
}

template <typename T>
void AverageLevel(const Image& source, Image* target, unsigned channels) {
    const auto* src = reinterpret_cast<const T*>(source.pixels.data());
    auto* dst = reinterpret_cast<T*>(target->pixels.data());
    for (unsigned y = 0; y < target->height; ++y) {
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
                if constexpr (std::is_floating_point_v<T>) dst[(std::size_t{y} * target->width + x) * channels + c] = static_cast<T>(sum / 4);
                else dst[(std::size_t{y} * target->width + x) * channels + c] = static_cast<T>((sum + 2) / 4);
            }
        }
    }
}

}  // namespace

bool LoadFromWicFile(const std::u16string& path, ScratchImage* image) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes) || !IsWicFormat(bytes)) return false;
    return DecodeEightBit(bytes, image);
}

bool LoadFromDdsFile(const std::u16string& path, ScratchImage* image) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes)) return false;
    return LoadFromDdsMemory(bytes.data(), bytes.size(), image);
}

bool LoadFromTgaFile(const std::u16string& path, ScratchImage* image) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes) || bytes.empty() || IsWicFormat(bytes) || IsHdrFormat(bytes)) return false;
    return DecodeEightBit(bytes, image);
}

bool LoadFromHdrFile(const std::u16string& path, ScratchImage* image) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, &bytes) || !IsHdrFormat(bytes)) return false;
    int width = 0, height = 0, channels = 0;
    float* pixels = stbi_loadf_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) return false;
    SetSingleLevel(image, static_cast<unsigned>(width), static_cast<unsigned>(height), FORMAT_R32G32B32A32_FLOAT,
                   pixels);
    stbi_image_free(pixels);
    return true;
}

bool SaveToPngFile(const std::u16string& path, const Image& image) {
    if (image.format != FORMAT_R8G8B8A8_UNORM || image.width == 0 || image.height == 0) return false;
    if (image.pixels.size() < image.rowPitch * image.height) return false;
    stbi_write_png_compression_level = 9;
    return stbi_write_png(platform::WideToUtf8(path).c_str(), static_cast<int>(image.width),
                          static_cast<int>(image.height), 4, image.pixels.data(),
                          static_cast<int>(image.rowPitch)) != 0;
}

bool GenerateMipMaps(const ScratchImage& source, ScratchImage* chain) {
    if (source.levels.size() != 1) return false;
    unsigned channels = 0;
    bool isFloat = false;
    switch (source.format) {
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
    while (result.levels.back().width > 1 || result.levels.back().height > 1) {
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

std::shared_ptr<Texture2D> CreateTexture(Device& device, const ScratchImage& image, Usage usage, unsigned bindFlags,
                                         unsigned cpuAccessFlags, unsigned miscFlags) {
    if (image.levels.empty()) return nullptr;
    Texture2DDesc desc;
    desc.width = image.width;
    desc.height = image.height;
    desc.mipLevels = static_cast<unsigned>(image.levels.size());
    desc.arraySize = 1;
    desc.format = image.format;
    desc.sampleDesc = {1, 0};
    desc.usage = usage;
    desc.bindFlags = bindFlags;
    desc.cpuAccessFlags = cpuAccessFlags;
    desc.miscFlags = miscFlags;
    std::vector<SubresourceData> data;
    for (const Image& level : image.levels)
        data.push_back({level.pixels.data(), static_cast<unsigned>(level.rowPitch),
                        static_cast<unsigned>(level.pixels.size())});
    return device.CreateTexture2D(desc, data.data());
}

}  // namespace gpu
