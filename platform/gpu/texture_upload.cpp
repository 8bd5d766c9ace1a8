// The texture made from a decoded picture: the one step of loading a picture
// that needs the device.
#include "platform/gpu/image_io.h"

namespace gpu {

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
