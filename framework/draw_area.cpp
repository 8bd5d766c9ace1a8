/*
 * Bounds, on the CPU, which target pixels a draw may touch and which part of a quad can show
 * anything. The functions keep no state; those that can fail return a bool, and their output is
 * meaningful only when it is true. Rounding follows the question: PixelsReached grows its
 * rectangle outward to miss no pixel, while PixelsSurelyWithin shrinks it inward to claim none
 * wrongly. The two blend tests tell when alpha 0 leaves the target alone and when alpha 1 replaces
 * it, and LargestDroppedRect finds a fully dropped block in the texels themselves.
 */
#include "framework/draw_area.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Far beyond any target, small enough for int arithmetic.
constexpr float kFarPixel = 1 << 24;

// The vector is a row on the left, so each result component sums over one column of the matrix.
Float4 Times(const Float4& v, const Matrix& m) {
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + v.w * m.m[3][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + v.w * m.m[3][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + v.w * m.m[3][2],
            v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + v.w * m.m[3][3]};
}

// Along one axis: the fractions of a quad, from its first edge (sampling
// texel coordinate `from`) to its second (sampling `to`), that sample within
// the interval wanted, repeated every `period` texels.
struct Fractions {
    bool any = false;
    float first = 0.0f;
    float last = 0.0f;
};

// Slides the wanted interval by whole periods across the sampled range and returns one span around
// all the hits, gaps included. Sampling 0 to 128 with 16 to 32 wanted and a period of 64 hits 16
// to 32 and 80 to 96, fractions 0.125 to 0.25 and 0.625 to 0.75, so the result is 0.125 to 0.75.
// The period must be positive.
Fractions FractionsSampling(float from, float to, float wantedFirst, float wantedLast, float period) {
    Fractions f;
    const float low = std::min(from, to);
    const float high = std::max(from, to);
    const float firstShift = std::floor((low - wantedLast) / period);
    const float lastShift = std::ceil((high - wantedFirst) / period);
    // Written as a negated comparison so that NaN also ends in the whole quad, the answer that
    // leaves nothing out.
    if (!(lastShift - firstShift <= 8.0f)) return {true, 0.0f, 1.0f};  // too many repeats to care
    for (float shift = firstShift; shift <= lastShift; shift += 1.0f) {
        const float a = std::max(low, wantedFirst + shift * period);
        const float b = std::min(high, wantedLast + shift * period);
        if (a > b) continue;
        // The whole axis samples one coordinate and it is wanted; the division below would be by
        // zero.
        if (high == low) return {true, 0.0f, 1.0f};
        // Dividing by the signed length handles mirrored quads: from 64 to 0, texels 16 and 32
        // give 0.75 and 0.5, which the min and max then put in order.
        const float fa = (a - from) / (to - from);
        const float fb = (b - from) / (to - from);
        const float lo = std::min(fa, fb);
        const float hi = std::max(fa, fb);
        f.first = f.any ? std::min(f.first, lo) : lo;
        f.last = f.any ? std::max(f.last, hi) : hi;
        f.any = true;
    }
    return f;
}

// A local point through the world matrix and the projection (row vectors)
// to its place in the viewport; false behind the eye or not finite.
bool PlaceInViewport(const Float2& point, const Matrix& world, const Matrix& projection,
                     const gpu::Viewport& viewport, Float2* at) {
    const Float4 clip = Times(Times({point.x, point.y, 0.0f, 1.0f}, world), projection);
    // The negated test rejects a NaN w as well as zero and negative ones, before the division by
    // w. Depth is not checked, so a point beyond the near or far plane is still placed.
    if (!(clip.w > 0.0f) || !std::isfinite(clip.x) || !std::isfinite(clip.y) || !std::isfinite(clip.w))
        return false;
    *at = {viewport.topLeftX + (clip.x / clip.w + 1.0f) * 0.5f * viewport.width,
           viewport.topLeftY + (1.0f - clip.y / clip.w) * 0.5f * viewport.height};
    return true;
}

// Clamps before the cast, since converting a float outside the range of int is undefined. The
// limit also leaves room for the pixel added or taken off by the callers.
int BoundPixel(float v) { return static_cast<int>(std::clamp(v, -kFarPixel, kFarPixel)); }

}  // namespace

bool IsEmpty(const PixelRect& r) { return r.right <= r.left || r.bottom <= r.top; }

// Rectangles that do not meet give an inverted result, which IsEmpty reports as empty: columns 0
// to 10 and 20 to 30 yield left 20, right 10.
PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

bool PixelsReached(const Float2* points, int count, const Matrix& world, const Matrix& projection,
                   const gpu::Viewport& viewport, PixelRect* pixels) {
    if (count <= 0) return false;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    for (int i = 0; i < count; ++i) {
        Float2 at;
        // One point that cannot be placed spoils the whole bound. With every w positive, the shape
        // spanned by the points stays inside the box around their projections, so corners are
        // enough.
        if (!PlaceInViewport(points[i], world, projection, viewport, &at)) return false;
        left = i == 0 ? at.x : std::min(left, at.x);
        right = i == 0 ? at.x : std::max(right, at.x);
        top = i == 0 ? at.y : std::min(top, at.y);
        bottom = i == 0 ? at.y : std::max(bottom, at.y);
    }
    *pixels = {BoundPixel(std::floor(left)) - 1, BoundPixel(std::floor(top)) - 1, BoundPixel(std::ceil(right)) + 1,
               BoundPixel(std::ceil(bottom)) + 1};
    return true;
}

bool BlendKeepsTargetAtZeroAlpha(const gpu::BlendState* blend) {
    if (blend == nullptr) return false;
    const gpu::RenderTargetBlendDesc& d = blend->GetDesc().renderTarget;
    // The share reasoning below holds only for source plus target; any other operation, or
    // blending switched off, gets the answer that promises nothing.
    if (!d.blendEnable || d.blendOp != gpu::BLEND_OP_ADD || d.blendOpAlpha != gpu::BLEND_OP_ADD) return false;
    // The source's share is 0 and the target's 1 once the source alpha is 0.
    const bool colourSourceGone = d.srcBlend == gpu::BLEND_SRC_ALPHA || d.srcBlend == gpu::BLEND_ZERO;
    const bool colourTargetKept = d.destBlend == gpu::BLEND_INV_SRC_ALPHA || d.destBlend == gpu::BLEND_ONE;
    // BLEND_ONE is accepted here but not for colour: the alpha being added is itself 0, whereas
    // the colour may still be anything.
    const bool alphaSourceGone = d.srcBlendAlpha == gpu::BLEND_ONE || d.srcBlendAlpha == gpu::BLEND_SRC_ALPHA ||
                                 d.srcBlendAlpha == gpu::BLEND_ZERO;
    const bool alphaTargetKept = d.destBlendAlpha == gpu::BLEND_INV_SRC_ALPHA || d.destBlendAlpha == gpu::BLEND_ONE;
    return colourSourceGone && colourTargetKept && alphaSourceGone && alphaTargetKept;
}

bool BlendCoversAtFullAlpha(const gpu::BlendState* blend) {
    if (blend == nullptr) return false;
    const gpu::RenderTargetBlendDesc& d = blend->GetDesc().renderTarget;
    if (!d.blendEnable || d.blendOp != gpu::BLEND_OP_ADD || d.blendOpAlpha != gpu::BLEND_OP_ADD) return false;
    // The source's share is 1 and the target's 0 once the source alpha is 1.
    const bool colourSourceWhole = d.srcBlend == gpu::BLEND_SRC_ALPHA || d.srcBlend == gpu::BLEND_ONE;
    const bool colourTargetGone = d.destBlend == gpu::BLEND_INV_SRC_ALPHA || d.destBlend == gpu::BLEND_ZERO;
    const bool alphaSourceWhole = d.srcBlendAlpha == gpu::BLEND_ONE || d.srcBlendAlpha == gpu::BLEND_SRC_ALPHA;
    const bool alphaTargetGone = d.destBlendAlpha == gpu::BLEND_INV_SRC_ALPHA || d.destBlendAlpha == gpu::BLEND_ZERO;
    // A masked channel would keep its old target value, so covering also needs the full write
    // mask. The zero-alpha test can ignore the mask, because writing less changes nothing there.
    return colourSourceWhole && colourTargetGone && alphaSourceWhole && alphaTargetGone &&
           d.renderTargetWriteMask == gpu::COLOR_WRITE_ENABLE_ALL;
}

bool PartSamplingWritten(const LocalRect& quad, int sourceLeft, int sourceTop, int sourceRight, int sourceBottom,
                         int width, int height, const PixelRect& written, LocalRect* part) {
    if (IsEmpty(written) || width <= 0 || height <= 0) return false;
    // A texel's neighbours count too: a sample on a texel's edge may land on either side.
    const Fractions across =
        FractionsSampling(static_cast<float>(sourceLeft), static_cast<float>(sourceRight),
                          static_cast<float>(written.left - 1), static_cast<float>(written.right + 1),
                          static_cast<float>(width));
    const Fractions down =
        FractionsSampling(static_cast<float>(sourceTop), static_cast<float>(sourceBottom),
                          static_cast<float>(written.top - 1), static_cast<float>(written.bottom + 1),
                          static_cast<float>(height));
    // Both axes must hit, as a sample needs its column and its row within reach. For a quad 0 to
    // 100 wide sampling columns 0 to 64 of a 64-texel texture, written columns 17 to 31 widen to
    // 16 to 32, fractions 0.25 to 0.5, and the part runs from 25 to 50.
    if (!across.any || !down.any) return false;
    const float w = quad.right - quad.left;
    const float h = quad.bottom - quad.top;
    *part = {quad.left + across.first * w, quad.top + down.first * h, quad.left + across.last * w,
             quad.top + down.last * h};
    return true;
}

PixelRect LargestDroppedRect(const std::uint8_t* rgba, int width, int height, std::size_t rowPitch,
                             std::uint8_t droppedAlpha) {
    PixelRect best{0, 0, 0, 0};
    if (rgba == nullptr || width <= 0 || height <= 0) return best;
    long bestArea = 0;
    // Row by row: how many dropped texels stand in each column down to this
    // row, and the widest rectangle under that skyline (a stack of rising heights).
    std::vector<int> heights(static_cast<std::size_t>(width) + 1, 0);
    std::vector<int> rising;
    rising.reserve(heights.size());
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * rowPitch;
        for (int x = 0; x < width; ++x) {
            int& h = heights[static_cast<std::size_t>(x)];
            h = row[4 * x + 3] <= droppedAlpha ? h + 1 : 0;
        }
        // The previous row leaves its end column on the stack, and the heights have changed since.
        rising.clear();
        for (int x = 0; x <= width; ++x) {
            const int h = heights[static_cast<std::size_t>(x)];  // the last, always 0, empties the stack
            // A column leaves the stack once a column no taller arrives, which fixes its right
            // edge at x; its left edge lies just after the column now on top. Heights 2, 3, 3 and
            // the closing 0 give area 3 for the first 3, then 6 for the second, which reaches back
            // over its equal. The 2 spans all three columns, also 6, and does not replace it.
            while (!rising.empty() && heights[static_cast<std::size_t>(rising.back())] >= h) {
                const int top = heights[static_cast<std::size_t>(rising.back())];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const long area = static_cast<long>(top) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    // Right and bottom are exclusive: a height of 3 ending in row 4 covers rows 2
                    // to 4, stored as 2 and 5.
                    best = {left, y + 1 - top, x, y + 1};
                }
            }
            rising.push_back(x);
        }
    }
    return best;
}

bool PixelsSurelyWithin(const LocalRect& inside, const Matrix& world, const Matrix& projection,
                        const gpu::Viewport& viewport, PixelRect* pixels) {
    const Matrix m = world * projection;
    // The first two terms would mix x and y, the other two would make w vary across the quad. With
    // all four exactly zero, two opposite corners fix the whole rectangle.
    if (m.m[0][1] != 0.0f || m.m[1][0] != 0.0f || m.m[0][3] != 0.0f || m.m[1][3] != 0.0f) return false;
    Float2 a, b;
    if (!PlaceInViewport({inside.left, inside.top}, world, projection, viewport, &a) ||
        !PlaceInViewport({inside.right, inside.bottom}, world, projection, viewport, &b))
        return false;
    *pixels = {BoundPixel(std::ceil(std::min(a.x, b.x))) + 1, BoundPixel(std::ceil(std::min(a.y, b.y))) + 1,
               BoundPixel(std::floor(std::max(a.x, b.x))) - 1, BoundPixel(std::floor(std::max(a.y, b.y))) - 1};
    // Edges at 10.3 and 20.6 become 12 and 19, and a span from 10 to 12 shrinks to nothing. The
    // min and max above allow for axes that the matrices flip.
    return !IsEmpty(*pixels);
}
