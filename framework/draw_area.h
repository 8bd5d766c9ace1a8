// Where a sprite draw can change its target, worked out on the CPU from what
// the sprite programs do: corners through the world matrix and the projection
// to target pixels, the alpha test that drops texels below 0.1, and the blend
// states under which a draw of alpha 0 leaves its target as it was. The sprite
// shader uses it to leave out drawing that cannot change a pixel.
#pragma once

#include "platform/gpu/gpu.h"
#include "platform/simple_math.h"

// Pixel rectangles of a target, rows from the top; empty while right <= left
// or bottom <= top.
using PixelRect = gpu::ScissorRect;

bool IsEmpty(const PixelRect& r);
PixelRect Intersection(const PixelRect& a, const PixelRect& b);

// A draw's local points, placed by the world matrix and the projection (row
// vectors) into the viewport. The rectangle holds every pixel whose centre a
// triangle or line through those points can cover, with a pixel to spare each
// way; false when the points cannot be placed (a point behind the eye, a
// value that is not finite).
bool PixelsReached(const Float2* points, int count, const Matrix& world, const Matrix& projection,
                   const gpu::Viewport& viewport, PixelRect* pixels);

// Under this blend state a draw whose every output alpha is 0 leaves colour
// and alpha of its target as they were (alpha blending and additive blending
// do; opaque drawing does not).
bool BlendKeepsTargetAtZeroAlpha(const gpu::BlendState* blend);
// The blend gives the source as it stands, target unread, once the source
// alpha is 1: alpha blending.
bool BlendCoversAtFullAlpha(const gpu::BlendState* blend);

// A quad that samples a texture whose contents beyond `written` (texels, rows
// from the top) are drawn as nothing: which part of it can draw anything.
// The quad spans the local rectangle left…right, top…bottom, and samples the
// source texel columns sourceLeft…sourceRight and rows sourceTop…sourceBottom
// (left to right, top to bottom), wrapping around a texture of width × height
// texels. The result is the part of the local rectangle that samples within a
// texel of `written`; false when no part does.
struct LocalRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};
bool PartSamplingWritten(const LocalRect& quad, int sourceLeft, int sourceTop, int sourceRight, int sourceBottom,
                         int width, int height, const PixelRect& written, LocalRect* part);

// The largest rectangle of texels (rows from the top) that the alpha test
// drops everywhere: alpha at most `droppedAlpha` in 8-bit RGBA texels of
// `rowPitch` bytes a row. Empty when there is none.
PixelRect LargestDroppedRect(const std::uint8_t* rgba, int width, int height, std::size_t rowPitch,
                             std::uint8_t droppedAlpha);

// The pixels a quad places surely within the local rectangle `inside`, a pixel
// to spare each way, when the world matrix and the projection keep axes
// apart (no rotation, no perspective); false otherwise or when none is.
bool PixelsSurelyWithin(const LocalRect& inside, const Matrix& world, const Matrix& projection,
                        const gpu::Viewport& viewport, PixelRect* pixels);
