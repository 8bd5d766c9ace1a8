// The single owner of the GPU device, its immediate context, the factory and
// swap chain, the back buffer's render-target view and the depth buffer. Also
// the shared growing vertex buffer, the switch between the blend modes and a
// 1 × 1 white texture for untextured shapes.
#pragma once

#include <memory>
#include <string>

#include "framework/buffer.h"
#include "framework/render_states.h"
#include "platform/gpu/gpu.h"
#include "platform/win_types.h"

class GqTexture;

class GqDirect3D {
public:
    static GqDirect3D* GetInstance();
    ~GqDirect3D();

    // Creates everything for a width × height back buffer on the window. On
    // failure the text names the failed step, whatever was made is released
    // and the result is false.
    bool Init(platform::HWND window, int width, int height, bool debugDevice, std::string& errorText);
    // Safe to run twice and after a failed Init.
    void Release();

    // Builds the blend state of a BlendMode and sets it; other values change nothing.
    void SetBlendState(int mode);
    void SetSampler(int slot, int filter, int maxAnisotropy, int address, bool comparison);
    // Uploads count vertices of stride bytes into the shared vertex buffer
    // (re-created, exactly that size, only when it holds fewer bytes) and draws them.
    void DrawVertices(gpu::PrimitiveTopology topology, int count, const void* vertices, int stride);

    // The main loop's clear of the back buffer to grey and of the depth
    // buffer, and its present without waiting for vertical sync.
    void ClearFrame();
    void Present();

    // The blend mode last set, for the draw log.
    BlendMode GetBlendMode() const { return blendMode; }

    std::shared_ptr<gpu::Device> device;
    std::shared_ptr<gpu::DeviceContext> context;
    std::shared_ptr<gpu::Factory> factory;
    std::shared_ptr<gpu::SwapChain> swapChain;
    std::shared_ptr<gpu::RenderTargetView> backBufferView;
    std::shared_ptr<gpu::DepthStencilView> depthView;
    GqBuffer vertexBuffer;
    std::shared_ptr<GqTexture> whiteTexture;

private:
    GqDirect3D() = default;
    bool Fail(std::string& errorText, const char* text);

    BlendMode blendMode = kBlendAlpha;
};
