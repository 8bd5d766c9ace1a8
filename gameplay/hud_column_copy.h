// The copy of one side's HUD layers onto the screen as columns one texel wide
// and 720 high, centred on the middle line, column i at x = i − 640: the
// left-hand layers' columns 0 to 639 from the screen's left edge to its
// middle, the right-hand layers' columns 1280 down to 501 from the right edge
// leftwards, each column 0.99987 times as high as the one before it.
//
// The columns land on the same pixels and sample the same texels whatever a
// layer holds. So on the fast drawing path the copy draws its columns once,
// sampling a texture of texel names instead of a layer, into a texel map that
// then holds, for every screen pixel, the layer texel its column samples; from
// then on a layer is copied in one mapped draw (GqSpriteShader::DrawMapped):
// the same texel on the same pixel, times the same colour, blended the same
// way, and only over the pixels that sample the part of the layer drawn into.
// The reference path, and a copy whose map cannot be made, draw the columns.
#pragma once

#include <vector>

#include "framework/draw_area.h"
#include "framework/texture.h"
#include "platform/simple_math.h"

namespace gpu {
class SamplerState;
}

class CHudColumnCopy {
public:
    static constexpr int kLayerWidth = 1280;
    static constexpr int kLayerHeight = 720;
    static constexpr int kLeftColumns = 640;
    static constexpr int kRightColumns = 780;
    static constexpr int kRightFirstColumn = 1280;
    // Every column is this much shorter than the one before it.
    static constexpr float kColumnShrink = 0.99987f;

    explicit CHudColumnCopy(bool leftHand) : leftHand(leftHand) {}
    CHudColumnCopy(const CHudColumnCopy&) = delete;
    CHudColumnCopy& operator=(const CHudColumnCopy&) = delete;

    // Inside the sprite pass, with the back buffer bound.
    void Draw(GqTexture& layer, const Float4& colour);
    // The columns themselves, each a DrawTex of the source.
    void DrawColumns(GqTexture* source, const Float4& colour) const;
    // Drops the map; the next fast copy makes it again.
    void Release();

private:
    struct Span {
        int first = 0;
        int last = -1;  // empty while last < first
    };

    bool MakeMap();
    bool ReadMap();
    // The screen pixels whose columns sample texels of the rectangle.
    PixelRect PixelsSampling(const PixelRect& texels) const;

    bool leftHand;
    GqTexture map;
    bool mapTried = false;
    bool mapReady = false;
    // What the map was made under: it holds only for the same sampling and viewport.
    const gpu::SamplerState* mapSampler = nullptr;
    gpu::Viewport mapViewport;
    PixelRect mapped;  // every pixel the map names a texel for
    std::vector<Span> screenColumnsOf;  // by layer texel column
    std::vector<Span> screenRowsOf;     // by layer texel row
};
