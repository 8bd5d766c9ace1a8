// Test hooks of the GPU layer: make a chosen creation step fail, as a device
// without the feature would. Nothing in the game calls these.
#pragma once

namespace gpu::testing {

enum class FailPoint {
    CreateFactory,
    CreateDevice,
    CreateSwapChain,
    GetBuffer,
    CreateRenderTargetView,
    CreateTexture2D,
    CreateDepthStencilView,
    Count,
};

// The next call of that kind fails.
void FailNext(FailPoint point);
void ClearFailures();

}  // namespace gpu::testing
