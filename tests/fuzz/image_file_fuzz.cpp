// Any bytes as a picture file, through the loaders in the order the texture
// loader tries them: what is accepted is a texture within the bounds whose
// levels hold exactly the bytes their size calls for, and so is the mip chain
// made below a small one.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/image_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gpu::ScratchImage image;
    if (!gpu::LoadFromImageMemory(data, size, &image)) return 0;
    CheckImage(image);
    // Averaging a large picture would only slow the search down.
    if (image.levels.size() == 1 && image.width * image.height <= 64 * 64) {
        gpu::ScratchImage chain;
        if (gpu::GenerateMipMaps(image, &chain)) CheckImage(chain);
    }
    return 0;
}
