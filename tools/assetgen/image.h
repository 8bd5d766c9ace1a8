#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/color.h"

namespace assetgen {

// An RGBA picture with premultiplied float texels; row 0 is the top row, x grows to the right.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Straight-alpha colour of a texel.
    Color At(int x, int y) const;
    void Set(int x, int y, Color c);
    // Composites c over the texel with the given coverage (0..1).
    void Blend(int x, int y, Color c, float coverage = 1);
    // Multiplies the texel's alpha (and its premultiplied colour) by factor.
    void ScaleAlpha(int x, int y, float factor);
    void Fill(Color c);

    // Draws src over this image with its top-left corner at (dx, dy).
    void Draw(const Image& src, int dx, int dy, float opacity = 1);
    Image Crop(int x, int y, int w, int h) const;
    Image MirrorX() const;
    Image MirrorY() const;
    // Nearest-texel resize (for enlarging small art on the contact sheet).
    Image ResizeNearest(int w, int h) const;
    // Area-averaged reduction to w × h (each output texel averages the source texels it covers).
    Image ResizeArea(int w, int h) const;

    // 8-bit straight RGBA, row by row. Alpha below 0.1 becomes fully transparent (the game does not
    // draw such texels) and transparent texels get colour 0 so that output bytes do not depend on
    // invisible leftovers.
    std::vector<uint8_t> ToRgba8() const;

private:
    struct Texel {
        float r = 0, g = 0, b = 0, a = 0;  // premultiplied
    };
    Texel& T(int x, int y) { return texels_[static_cast<size_t>(y) * width_ + x]; }
    const Texel& T(int x, int y) const { return texels_[static_cast<size_t>(y) * width_ + x]; }

    int width_ = 0;
    int height_ = 0;
    std::vector<Texel> texels_;
};

// The smallest alpha byte the game draws (0.1 of 255, rounded up).
constexpr int kMinVisibleAlpha = 26;

}  // namespace assetgen
