// Stands where the toolkit's sprite batch stood: made on the immediate context
// and deleted again, and nothing draws with it.
#pragma once

#include "platform/gpu/gpu.h"

namespace gpu {

class SpriteBatch {
public:
    explicit SpriteBatch(DeviceContext*) {}
};

}  // namespace gpu
