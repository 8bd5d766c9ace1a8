/*
 * Brings up the GPU device with its swap chain, depth buffer and starting state, then serves frame
 * clears, vertex draws and presents from one shared instance. Init has to come first: clearing,
 * drawing and presenting test the pointer they need and quietly return while it is null. A null
 * result from a creation step in Init goes through Fail into Release, the same teardown the
 * destructor runs. Blend and sampler settings are built as new state objects on each call and
 * bound at once.
 */
#include "framework/direct3d.h"

#include "framework/texture.h"

// The instance is built on the first call and destroyed at program exit, so its destructor may run
// after other statics are already gone.
GqDirect3D* GqDirect3D::GetInstance() {
    static GqDirect3D instance;
    return &instance;
}

GqDirect3D::~GqDirect3D() { Release(); }

// Returns false so that a failing step in Init can record its text, undo the earlier steps and
// leave in a single return statement.
bool GqDirect3D::Fail(std::string& errorText, const char* text) {
    errorText = text;
    Release();
    return false;
}

bool GqDirect3D::Init(platform::HWND window, int width, int height, bool debugDevice, std::string& errorText) {
    factory = gpu::CreateFactory();
    if (!factory) return Fail(errorText, "ファクトリー作成失敗");

    if (!gpu::CreateDevice(debugDevice ? gpu::CREATE_DEVICE_DEBUG : 0, &device, &context))
        return Fail(errorText, "Direct3D11デバイス作成失敗");

    gpu::SwapChainDesc chain;
    chain.width = static_cast<unsigned>(width);
    chain.height = static_cast<unsigned>(height);
    chain.format = gpu::FORMAT_R8G8B8A8_UNORM;
    chain.sampleDesc = {1, 0};
    // Besides being drawn to, the back buffer may be read by shaders.
    chain.bufferUsage = gpu::BIND_SHADER_RESOURCE | gpu::BIND_RENDER_TARGET;
    chain.bufferCount = 2;
    chain.outputWindow = window;
    chain.windowed = true;
    swapChain = factory->CreateSwapChain(*device, chain);
    if (!swapChain) return Fail(errorText, "スワップチェイン作成失敗");

    std::shared_ptr<gpu::Texture2D> backBuffer = swapChain->GetBuffer(0);
    if (!backBuffer) return Fail(errorText, "バックバッファ取得失敗");
    const gpu::RenderTargetViewDesc targetDesc{backBuffer->GetDesc().format, 0};
    backBufferView = device->CreateRenderTargetView(backBuffer, &targetDesc);
    // Only the local reference goes here; from now on the class reaches the back buffer through
    // its view.
    backBuffer.reset();
    if (!backBufferView) return Fail(errorText, "バックバッファ作成失敗");

    gpu::Texture2DDesc depthDesc;
    depthDesc.width = static_cast<unsigned>(width);
    depthDesc.height = static_cast<unsigned>(height);
    depthDesc.mipLevels = 1;
    depthDesc.arraySize = 1;
    // Typeless because the texture is bindable both as depth and as shader resource, and Direct3D
    // 11 refuses a depth format for the latter. Each view names the concrete format, here
    // D32_FLOAT for the depth view.
    depthDesc.format = gpu::FORMAT_R32_TYPELESS;
    depthDesc.sampleDesc = {1, 0};
    depthDesc.usage = gpu::USAGE_DEFAULT;
    depthDesc.bindFlags = gpu::BIND_DEPTH_STENCIL | gpu::BIND_SHADER_RESOURCE;
    std::shared_ptr<gpu::Texture2D> depthTexture = device->CreateTexture2D(depthDesc, nullptr);
    if (!depthTexture) return Fail(errorText, "Zバッファ作成失敗");
    const gpu::DepthStencilViewDesc depthViewDesc{gpu::FORMAT_D32_FLOAT, 0, 0};
    depthView = device->CreateDepthStencilView(depthTexture, &depthViewDesc);
    depthTexture.reset();
    if (!depthView) return Fail(errorText, "Zバッファ作成失敗");

    context->OMSetRenderTargets(backBufferView, depthView);
    gpu::Viewport viewport;
    viewport.width = static_cast<float>(width);
    viewport.height = static_cast<float>(height);
    context->RSSetViewport(viewport);
    // These calls need the device and context made above. The two sampler slots differ only in
    // their address argument.
    SetBlendState(kBlendAlpha);
    SetSampler(0, 2, 4, 0, false);
    SetSampler(1, 2, 4, 1, false);

    std::shared_ptr<gpu::RasterizerState> raster =
        CreateRasterizerState(device.get(), gpu::CULL_BACK, gpu::FILL_SOLID, true, false);
    context->RSSetState(raster);
    std::shared_ptr<gpu::DepthStencilState> depthState = CreateDepthStencilState(device.get(), true, true);
    context->OMSetDepthStencilState(depthState, 0);

    static const unsigned char kWhite[4] = {255, 255, 255, 255};
    whiteTexture = std::make_shared<GqTexture>();
    // The row pitch is 4 bytes: one texel of four 8-bit channels.
    const gpu::SubresourceData texel{kWhite, 4, 0};
    whiteTexture->Create(1, 1, gpu::FORMAT_R8G8B8A8_UNORM, 1, &texel);
    return true;
}

// Resetting an empty pointer does nothing, which is what lets this follow an Init that stopped at
// any step. It drops only this object's references, so a resource shared elsewhere lives on.
void GqDirect3D::Release() {
    vertexBuffer.Release();
    backBufferView.reset();
    depthView.reset();
    swapChain.reset();
    factory.reset();
    context.reset();
    device.reset();
    whiteTexture.reset();
}

void GqDirect3D::SetBlendState(int mode) {
    // The range test relies on the valid modes being consecutive from kBlendOpaque to
    // kBlendAdditive.
    if (mode < kBlendOpaque || mode > kBlendAdditive) return;
    blendMode = mode;
    std::shared_ptr<gpu::BlendState> state = CreateBlendState(device.get(), mode);
    if (!state || !context) return;
    const float factor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The full mask lets every sample be written.
    context->OMSetBlendState(state, factor, 0xFFFFFFFFu);
}

void GqDirect3D::SetSampler(int slot, int filter, int maxAnisotropy, int address, bool comparison) {
    std::shared_ptr<gpu::SamplerState> sampler =
        CreateSamplerState(device.get(), filter, maxAnisotropy, address, comparison);
    // If the sampler cannot be made, both stages keep what the slot held before.
    if (!sampler || !context) return;
    // The backend has no geometry or compute stage: vertex and pixel only.
    context->VSSetSampler(static_cast<unsigned>(slot), sampler);
    context->PSSetSampler(static_cast<unsigned>(slot), sampler);
}

// Binds only the topology and the vertex buffer; shaders, input layout and constants must already
// be set. Each draw overwrites the buffer from its start. After 4 vertices of 20 bytes have made
// it 80 bytes, a draw of 3 needs 60 and reuses it, while one of 6 needs 120 and replaces it.
void GqDirect3D::DrawVertices(gpu::PrimitiveTopology topology, int count, const void* vertices, int stride) {
    if (!context || count <= 0 || stride <= 0) return;
    context->IASetPrimitiveTopology(topology);
    const auto bytes = static_cast<unsigned>(count) * static_cast<unsigned>(stride);
    // A released buffer holds no bytes, whatever size it last had.
    if (!vertexBuffer.buffer || vertexBuffer.size < bytes)
        vertexBuffer.Create(gpu::BIND_VERTEX_BUFFER, bytes, gpu::USAGE_DYNAMIC, nullptr);
    vertexBuffer.Write(vertices, bytes);
    context->IASetVertexBuffer(0, vertexBuffer.buffer, static_cast<unsigned>(stride), 0);
    context->Draw(static_cast<unsigned>(count), 0);
}

void GqDirect3D::ClearFrame() {
    if (!context) return;
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    // Clears through the stored views, so the back buffer is cleared even while another target is
    // bound. Depth 1 is the far end of the range.
    context->ClearRenderTargetView(backBufferView.get(), grey);
    context->ClearDepthStencilView(depthView.get(), gpu::CLEAR_DEPTH | gpu::CLEAR_STENCIL, 1.0f, 0);
}

void GqDirect3D::Present() {
    if (swapChain) swapChain->Present(0, 0);
}
