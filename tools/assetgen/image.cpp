/*
 * Draws, composites, copies and resizes pictures whose colours are stored already multiplied by
 * alpha. Straight colours come in through Set and Blend, are multiplied there, and are divided out
 * again by At, which ToRgba8 uses for the final bytes. The operations between work directly on the
 * stored form, so averaging and layering need no special case for transparent texels. The drawing
 * methods ignore positions outside the picture, whereas At expects a valid one.
 */
#include "tools/assetgen/image.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Image::Image(int width, int height)
    : width_(width), height_(height), texels_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

Color Image::At(int x, int y) const {
    const Texel& t = T(x, y);
    // A fully transparent texel has no colour to recover, and the division below needs a positive
    // alpha.
    if (t.a <= 0) return {0, 0, 0, 0};
    return {t.r / t.a, t.g / t.a, t.b / t.a, t.a};
}

void Image::Set(int x, int y, Color c) {
    if (!Contains(x, y)) return;
    const float a = Clamp01(c.a);
    T(x, y) = {c.r * a, c.g * a, c.b * a, a};
}

void Image::Blend(int x, int y, Color c, float coverage) {
    if (!Contains(x, y)) return;
    // Opaque white at coverage 0.5 over opaque black gives sa 0.5 and keep 0.5, so the colour
    // becomes 0.5 and alpha stays 1.
    const float sa = Clamp01(c.a) * Clamp01(coverage);
    if (sa <= 0) return;
    Texel& d = T(x, y);
    const float keep = 1 - sa;
    d.r = c.r * sa + d.r * keep;
    d.g = c.g * sa + d.g * keep;
    d.b = c.b * sa + d.b * keep;
    d.a = sa + d.a * keep;
}

void Image::ScaleAlpha(int x, int y, float factor) {
    if (!Contains(x, y)) return;
    Texel& d = T(x, y);
    d.r *= factor;
    d.g *= factor;
    d.b *= factor;
    d.a *= factor;
}

void Image::Fill(Color c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) Set(x, y, c);
}

void Image::Draw(const Image& src, int dx, int dy, float opacity) {
    for (int y = 0; y < src.height_; ++y) {
        for (int x = 0; x < src.width_; ++x) {
            if (!Contains(x + dx, y + dy)) continue;
            const Texel& s = src.T(x, y);
            const float sa = s.a * opacity;
            if (sa <= 0) continue;
            Texel& d = T(x + dx, y + dy);
            const float keep = 1 - sa;
            // The source colour already contains its own alpha, so it is scaled by opacity alone.
            // Using sa here would apply the alpha twice.
            d.r = s.r * opacity + d.r * keep;
            d.g = s.g * opacity + d.g * keep;
            d.b = s.b * opacity + d.b * keep;
            d.a = sa + d.a * keep;
        }
    }
}

// The rectangle may reach past the edges: texels with no source keep their default, fully
// transparent value.
Image Image::Crop(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (Contains(x + i, y + j)) out.T(i, j) = T(x + i, y + j);
    return out;
}

Image Image::MirrorX() const {
    Image out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.T(width_ - 1 - x, y) = T(x, y);
    return out;
}

Image Image::MirrorY() const {
    Image out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.T(x, height_ - 1 - y) = T(x, y);
    return out;
}

Image Image::ResizeNearest(int w, int h) const {
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        // Integer division picks the source row: enlarging 4 rows to 8 sends output row 5 to
        // source row 2.
        const int sy = std::min(height_ - 1, y * height_ / h);
        for (int x = 0; x < w; ++x) out.T(x, y) = T(std::min(width_ - 1, x * width_ / w), sy);
    }
    return out;
}

Image Image::ResizeArea(int w, int h) const {
    Image out(w, h);
    const float sx = static_cast<float>(width_) / w, sy = static_cast<float>(height_) / h;
    for (int y = 0; y < h; ++y) {
        const float y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < w; ++x) {
            const float x0 = x * sx, x1 = (x + 1) * sx;
            Texel sum;
            float weight = 0;
            // Each source texel counts by the area it shares with the output texel. Reducing 3
            // columns to 2 makes sx 1.5, so output column 0 takes all of column 0 and half of
            // column 1, with weights 1 and 0.5 that are divided by 1.5 at the end.
            for (int j = static_cast<int>(y0); j < std::min(height_, static_cast<int>(std::ceil(y1))); ++j) {
                const float wy = std::min(y1, j + 1.0f) - std::max(y0, static_cast<float>(j));
                for (int i = static_cast<int>(x0); i < std::min(width_, static_cast<int>(std::ceil(x1))); ++i) {
                    const float wgt = wy * (std::min(x1, i + 1.0f) - std::max(x0, static_cast<float>(i)));
                    const Texel& s = T(i, j);
                    sum.r += s.r * wgt;
                    sum.g += s.g * wgt;
                    sum.b += s.b * wgt;
                    sum.a += s.a * wgt;
                    weight += wgt;
                }
            }
            if (weight > 0) out.T(x, y) = {sum.r / weight, sum.g / weight, sum.b / weight, sum.a / weight};
        }
    }
    return out;
}

static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

std::vector<uint8_t> Image::ToRgba8() const {
    std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4, 0);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const uint8_t a = ToByte(T(x, y).a);
            // The test uses the rounded byte, so 25 is dropped and 26 is kept. A dropped texel
            // keeps the four zeros the buffer was filled with.
            if (a < kMinVisibleAlpha) continue;
            const Color c = At(x, y);
            uint8_t* p = &out[(static_cast<size_t>(y) * width_ + x) * 4];
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = a;
        }
    }
    return out;
}

}  // namespace assetgen
