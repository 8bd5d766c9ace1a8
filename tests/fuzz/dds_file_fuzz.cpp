// Any bytes as a DDS file: what the reader accepts is a texture within the
// bounds whose levels hold exactly the bytes their size calls for.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/image_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gpu::ScratchImage image;
    if (gpu::LoadFromDdsMemory(data, size, &image)) CheckImage(image);
    return 0;
}
