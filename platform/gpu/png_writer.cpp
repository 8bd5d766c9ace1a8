// Pictures written out as PNG files, apart from the readers so that those
// need no file system.
#include <stb_image_write.h>

#include "platform/gpu/image_io.h"
#include "platform/system.h"

namespace gpu {

bool SaveToPngFile(const std::u16string& path, const Image& image) {
    if (image.format != FORMAT_R8G8B8A8_UNORM || image.width == 0 || image.height == 0) return false;
    if (image.pixels.size() < image.rowPitch * image.height) return false;
    stbi_write_png_compression_level = 9;
    return stbi_write_png(platform::WideToUtf8(path).c_str(), static_cast<int>(image.width),
                          static_cast<int>(image.height), 4, image.pixels.data(),
                          static_cast<int>(image.rowPitch)) != 0;
}

}  // namespace gpu
