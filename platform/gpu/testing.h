// Test hooks of the GPU layer. Nothing in the game calls these.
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

// Makes a chosen creation step fail, as a device without the feature would:
// the next call of that kind fails.
void FailNext(FailPoint point);
void ClearFailures();

// Swap chains made from now on have the window system keep what their window
// shows while other windows cover it, so that SwapChain::ReadShownPixels sees
// it when tests run side by side on one display.
void KeepWindowContents(bool keep);

// While set, a frame drawn straight into the window (gpu::DrawFramesIntoWindow)
// is also copied into the back buffer as Present shows it, so that the back
// buffer holds the frame after Present as it does when frames are drawn into
// it; the copy has the window's pixels, with alpha 1.
void KeepPresentedFrames(bool keep);

// While set, nothing reaches the pixels: draws are counted and dropped,
// clears and presents do nothing. Everything else (state, buffers, texture
// uploads) goes on, so a long run can look at some frames only and play the
// others without rendering them. Switch it between frames.
void SkipRendering(bool skip);

}  // namespace gpu::testing
