/*
 * Turns the game's small codes for blending, depth, rasterizing and sampling into device
 * descriptions and has the device build a state from each. The four functions do not depend on one
 * another and keep nothing between calls. Each checks the device first, fills in a description and
 * passes back what the device returns. None of them binds its result, so the caller has to set it
 * on the context.
 */
#include "framework/render_states.h"

#include <limits>

std::shared_ptr<gpu::BlendState> CreateBlendState(gpu::Device* device, int mode) {
    if (device == nullptr) return nullptr;
    gpu::BlendDesc desc;
    desc.alphaToCoverageEnable = false;
    desc.independentBlendEnable = false;
    gpu::RenderTargetBlendDesc& rt = desc.renderTarget;
    rt.blendEnable = true;
    rt.renderTargetWriteMask = gpu::COLOR_WRITE_ENABLE_ALL;
    rt.blendOp = gpu::BLEND_OP_ADD;
    rt.blendOpAlpha = gpu::BLEND_OP_ADD;
    switch (mode) {
        case kBlendOpaque:
            rt.srcBlend = gpu::BLEND_ONE;
            rt.destBlend = gpu::BLEND_ZERO;
            rt.srcBlendAlpha = gpu::BLEND_ONE;
            rt.destBlendAlpha = gpu::BLEND_ZERO;
            break;
        // Colour is source × alpha + target × (1 − alpha): 0.8 at alpha 0.25 over 0.4 gives 0.2 +
        // 0.3 = 0.5. The alpha channel takes the source at full weight, so coverage builds up: 0.5
        // over 0.5 gives 0.75.
        case kBlendAlpha:
            rt.srcBlend = gpu::BLEND_SRC_ALPHA;
            rt.destBlend = gpu::BLEND_INV_SRC_ALPHA;
            rt.srcBlendAlpha = gpu::BLEND_ONE;
            rt.destBlendAlpha = gpu::BLEND_INV_SRC_ALPHA;
            break;
        // The target is not dimmed: 0.8 at alpha 0.5 over 0.4 gives 0.4 + 0.4 = 0.8. Alpha builds
        // up as in kBlendAlpha.
        case kBlendAdditive:
            rt.srcBlend = gpu::BLEND_SRC_ALPHA;
            rt.destBlend = gpu::BLEND_ONE;
            rt.srcBlendAlpha = gpu::BLEND_ONE;
            rt.destBlendAlpha = gpu::BLEND_INV_SRC_ALPHA;
            break;
        default: return nullptr;
    }
    return device->CreateBlendState(desc);
}

std::shared_ptr<gpu::DepthStencilState> CreateDepthStencilState(gpu::Device* device, bool depthEnable,
                                                                bool depthWrite) {
    if (device == nullptr) return nullptr;
    gpu::DepthStencilDesc desc;
    desc.depthEnable = depthEnable;
    desc.depthWriteMask = depthWrite ? gpu::DEPTH_WRITE_MASK_ALL : gpu::DEPTH_WRITE_MASK_ZERO;
    // Equal depth passes, so of two things at the same depth the later draw wins.
    desc.depthFunc = gpu::COMPARISON_LESS_EQUAL;
    desc.stencilEnable = false;
    desc.stencilReadMask = 0;
    desc.stencilWriteMask = 0;
    return device->CreateDepthStencilState(desc);
}

std::shared_ptr<gpu::RasterizerState> CreateRasterizerState(gpu::Device* device, gpu::CullMode cull,
                                                            gpu::FillMode fill, bool depthClip, bool scissor) {
    if (device == nullptr) return nullptr;
    gpu::RasterizerDesc desc;
    desc.cullMode = cull;
    desc.fillMode = fill;
    desc.frontCounterClockwise = false;
    desc.depthClipEnable = depthClip;
    desc.scissorEnable = scissor;
    return device->CreateRasterizerState(desc);
}

std::shared_ptr<gpu::SamplerState> CreateSamplerState(gpu::Device* device, int filter, int maxAnisotropy,
                                                      int address, bool comparison) {
    if (device == nullptr) return nullptr;
    gpu::SamplerDesc desc;
    switch (filter) {
        case 0: desc.filter = gpu::FILTER_MIN_MAG_MIP_POINT; break;
        case 1: desc.filter = gpu::FILTER_MIN_MAG_MIP_LINEAR; break;
        default: desc.filter = gpu::FILTER_ANISOTROPIC; break;
    }
    desc.maxAnisotropy = desc.filter == gpu::FILTER_ANISOTROPIC ? static_cast<unsigned>(maxAnisotropy) : 0;
    // Any address code other than 0 clamps, and the choice holds for all three axes.
    const auto mode = address == 0 ? gpu::TEXTURE_ADDRESS_WRAP : gpu::TEXTURE_ADDRESS_CLAMP;
    desc.addressU = mode;
    desc.addressV = mode;
    desc.addressW = mode;
    if (comparison) {
        // Comparison overrides the filter chosen above, whichever code was passed.
        desc.filter = gpu::FILTER_COMPARISON_ANISOTROPIC;
        desc.comparisonFunc = gpu::COMPARISON_LESS_EQUAL;
    } else {
        desc.comparisonFunc = gpu::COMPARISON_ALWAYS;
    }
    desc.mipLODBias = 0.0f;
    desc.borderColor = {0.0f, 0.0f, 0.0f, 0.0f};
    desc.minLOD = 0.0f;
    // No upper bound, so sampling may use every mip level the texture has.
    desc.maxLOD = std::numeric_limits<float>::max();
    return device->CreateSamplerState(desc);
}
