#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "tools/assetgen/color.h"
#include "tools/assetgen/image.h"

// Painting primitives. Shapes are signed distance functions in texel units (negative inside),
// evaluated at texel centres; coverage is 0.5 - distance, clamped, which gives one texel of
// anti-aliasing. A shader gives the colour at a point, so gradients and shading are just shaders.
namespace assetgen {

constexpr float kPi = 3.14159265358979f;

struct Vec2 {
    float x = 0, y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline Vec2 Rotate(Vec2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Integer texel rectangle [x0, x1) × [y0, y1).
struct Bounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

inline Bounds WholeImage(const Image& img) { return {0, 0, img.Width(), img.Height()}; }
inline Bounds Around(float cx, float cy, float rx, float ry) {
    return {static_cast<int>(std::floor(cx - rx - 2)), static_cast<int>(std::floor(cy - ry - 2)),
            static_cast<int>(std::ceil(cx + rx + 2)), static_cast<int>(std::ceil(cy + ry + 2))};
}

// --- distance functions -------------------------------------------------------------------------

inline float SdCircle(Vec2 p, Vec2 c, float r) { return Length(p - c) - r; }

inline float SdEllipse(Vec2 p, Vec2 c, float rx, float ry) {
    const Vec2 d = p - c;
    const float k = Length({d.x / rx, d.y / ry});
    if (k < 1e-6f) return -std::min(rx, ry);
    // First-order approximation: exact on the axes, good enough for sprite sizes.
    const float grad = Length({d.x / (rx * rx), d.y / (ry * ry)});
    return (k - 1) * k / std::max(grad, 1e-6f);
}

// Axis-aligned box with centre c, half extents h and corner radius r.
inline float SdBox(Vec2 p, Vec2 c, Vec2 h, float r = 0) {
    const float qx = std::abs(p.x - c.x) - h.x + r;
    const float qy = std::abs(p.y - c.y) - h.y + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Box given by its corners.
inline float SdRect(Vec2 p, float x0, float y0, float x1, float y1, float r = 0) {
    return SdBox(p, {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, {(x1 - x0) * 0.5f, (y1 - y0) * 0.5f}, r);
}

// Capsule around the segment a-b with radius r (a thick line with round ends).
inline float SdSegment(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    const float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
    return Length(pa - ba * h) - r;
}

// Polygon (any simple polygon, either winding).
float SdPolygon(Vec2 p, const std::vector<Vec2>& pts);

// Ring of half thickness w around a shape's edge.
inline float Ring(float d, float w) { return std::abs(d) - w; }
inline float Union(float a, float b) { return std::min(a, b); }
inline float Intersect(float a, float b) { return std::max(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }

// Pie slice: points whose angle around c lies within [a0, a1] (radians, y down means clockwise).
float SdAngleWedge(Vec2 p, Vec2 c, float a0, float a1);

// --- shaders ------------------------------------------------------------------------------------

struct Solid {
    Color c;
    Color operator()(Vec2) const { return c; }
};

struct LinearGradient {
    Vec2 p0, p1;
    Color c0, c1;
    Color operator()(Vec2 p) const {
        const Vec2 d = p1 - p0;
        const float t = Clamp01(Dot(p - p0, d) / std::max(Dot(d, d), 1e-6f));
        return Mix(c0, c1, t);
    }
};

inline LinearGradient VerticalGradient(float y0, float y1, Color top, Color bottom) {
    return {{0, y0}, {0, y1}, top, bottom};
}

struct RadialGradient {
    Vec2 c;
    float r;
    Color inner, outer;
    Color operator()(Vec2 p) const { return Mix(inner, outer, Clamp01(Length(p - c) / r)); }
};

// --- filling ------------------------------------------------------------------------------------

inline float Coverage(float d) { return Clamp01(0.5f - d); }

template <class Dist, class Shader>
void FillShape(Image& img, Bounds b, Dist dist, Shader shader, float opacity = 1) {
    const int x0 = std::max(0, b.x0), y0 = std::max(0, b.y0);
    const int x1 = std::min(img.Width(), b.x1), y1 = std::min(img.Height(), b.y1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float cov = Coverage(dist(p));
            if (cov <= 0) continue;
            img.Blend(x, y, shader(p), cov * opacity);
        }
    }
}

template <class Dist, class Shader>
void FillShape(Image& img, Dist dist, Shader shader, float opacity = 1) {
    FillShape(img, WholeImage(img), dist, shader, opacity);
}

// Fills with an outline of width w drawn outside the shape.
template <class Dist, class Shader>
void FillOutlined(Image& img, Bounds b, Dist dist, Shader shader, float w, Color outline) {
    FillShape(img, b, [&](Vec2 p) { return dist(p) - w; }, Solid{outline});
    FillShape(img, b, dist, shader);
}

// Paints every texel of a bounds with a shader (no shape), over what is there.
template <class Shader>
void Paint(Image& img, Bounds b, Shader shader, float opacity = 1) {
    const int x0 = std::max(0, b.x0), y0 = std::max(0, b.y0);
    const int x1 = std::min(img.Width(), b.x1), y1 = std::min(img.Height(), b.y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) img.Blend(x, y, shader(Vec2{x + 0.5f, y + 0.5f}), opacity);
}

// Convenience shapes in a solid colour.
void FillCircle(Image& img, Vec2 c, float r, Color col);
void FillRect(Image& img, float x0, float y0, float x1, float y1, Color col, float radius = 0);
void StrokeLine(Image& img, Vec2 a, Vec2 b, float width, Color col);
void StrokeCircle(Image& img, Vec2 c, float r, float width, Color col);
void StrokeRect(Image& img, float x0, float y0, float x1, float y1, float width, Color col, float radius = 0);
void FillPolygon(Image& img, const std::vector<Vec2>& pts, Color col);

// Texel-exact rectangle fill without anti-aliasing (x1, y1 exclusive).
void FillTexels(Image& img, int x0, int y0, int x1, int y1, Color col);

// Multiplies the alpha of every texel by a mask function of the texel centre.
template <class Fn>
void MaskAlpha(Image& img, Fn fn) {
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) img.ScaleAlpha(x, y, Clamp01(fn(Vec2{x + 0.5f, y + 0.5f})));
}

// Adds a dark outline of width w around everything opaque in img (alpha above threshold).
void AddOutline(Image& img, float w, Color outline, float threshold = 0.5f);

}  // namespace assetgen
