// One GPU buffer with its byte size and usage: the shared vertex buffer and
// every constant buffer of the shaders.
#pragma once

#include <memory>

#include "platform/gpu/gpu.h"

class GqBuffer {
public:
    // Releases what it holds first. A constant buffer (bind flags exactly
    // BIND_CONSTANT_BUFFER) must be a multiple of 16 bytes.
    bool Create(unsigned bindFlags, unsigned size, int usage, const gpu::SubresourceData* initialData);
    // By usage: default replaces the whole buffer, dynamic and staging copy
    // size bytes through a map (zeros instead when data is null or larger
    // than the buffer), immutable ignores it. A buffer without a GPU object
    // ignores it.
    void Write(const void* data, unsigned size);
    void Release();

    std::shared_ptr<gpu::Buffer> buffer;
    unsigned size = 0;  // byte width of the last successful Create
    int usage = 0;      // gpu::Usage; 0 while no buffer exists
};
