// For the benchmark only: draws quads that the caller has already placed, one
// plain OpenGL draw per call, with no state tracking and no per-draw
// constants. It is the lower bound for drawing the game's sprites as quads,
// against which the batching of DeviceContext is measured. It draws into the
// same targets, right way up as the layer draws, with point sampling, the
// sprite programs' alpha test and the current blend state of the caller's
// choosing (alpha blending or opaque).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/gpu/gpu.h"

namespace gpu {

struct RawQuad {
    // Direct3D clip-space x, y of the corners in strip order (left bottom,
    // left top, right bottom, right top), their texture coordinates, one colour.
    std::array<std::array<float, 2>, 4> position{};
    std::array<std::array<float, 2>, 4> texcoord{};
    std::array<float, 4> colour{1.0f, 1.0f, 1.0f, 1.0f};
};

class RawQuadReference {
public:
    explicit RawQuadReference(Device& device);
    ~RawQuadReference();
    RawQuadReference(const RawQuadReference&) = delete;
    RawQuadReference& operator=(const RawQuadReference&) = delete;

    bool IsReady() const;
    // One draw of all the quads with one texture into one target.
    void Draw(DeviceContext& context, const RenderTargetView& target, const ShaderResourceView& texture,
              const std::vector<RawQuad>& quads, bool alphaBlend);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace gpu
