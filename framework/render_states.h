// Factories of the state objects the device and the shaders use. Each returns
// a new state that the caller owns, or null when the device refuses the
// description (or there is no device).
#pragma once

#include <memory>

#include "platform/gpu/gpu.h"

// 0 opaque, 1 alpha blending (the resting state), 2 additive.
using BlendMode = int;
inline constexpr BlendMode kBlendOpaque = 0;
inline constexpr BlendMode kBlendAlpha = 1;
inline constexpr BlendMode kBlendAdditive = 2;

// Null for a mode other than the three.
std::shared_ptr<gpu::BlendState> CreateBlendState(gpu::Device* device, int mode);
std::shared_ptr<gpu::DepthStencilState> CreateDepthStencilState(gpu::Device* device, bool depthEnable,
                                                                bool depthWrite);
std::shared_ptr<gpu::RasterizerState> CreateRasterizerState(gpu::Device* device, gpu::CullMode cull,
                                                            gpu::FillMode fill, bool depthClip, bool scissor);
// filter 0 point, 1 linear, 2 anisotropic; address 0 wrap, 1 clamp.
std::shared_ptr<gpu::SamplerState> CreateSamplerState(gpu::Device* device, int filter, int maxAnisotropy,
                                                      int address, bool comparison);
