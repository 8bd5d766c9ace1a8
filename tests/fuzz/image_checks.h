// What every picture a loader accepts must satisfy, whatever the bytes were:
// within the texture bounds, and each level exactly the size that the upload
// reads for its width, height and format.
#pragma once

#include <algorithm>

#include "platform/gpu/image_io.h"
#include "tests/fuzz/fuzz_check.h"

inline void CheckImage(const gpu::ScratchImage& image) {
    FUZZ_CHECK(!image.levels.empty());
    FUZZ_CHECK(image.width >= 1 && image.height >= 1);
    FUZZ_CHECK(gpu::WithinTextureBounds(image.width, image.height, image.format));
    FUZZ_CHECK(gpu::BytesPerElement(image.format) > 0);
    unsigned fullChain = 1;
    for (unsigned side = std::max(image.width, image.height); side > 1; side /= 2) ++fullChain;
    FUZZ_CHECK(image.levels.size() <= fullChain);
    for (unsigned i = 0; i < image.levels.size(); ++i) {
        const gpu::Image& level = image.levels[i];
        FUZZ_CHECK(level.format == image.format);
        FUZZ_CHECK(level.width == std::max(1u, image.width >> i));
        FUZZ_CHECK(level.height == std::max(1u, image.height >> i));
        FUZZ_CHECK(level.rowPitch == gpu::RowPitch(image.format, level.width));
        FUZZ_CHECK(level.pixels.size() == gpu::SlicePitch(image.format, level.width, level.height));
    }
}
