#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

// A straight (not premultiplied) RGBA colour, each channel 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// 0xRRGGBB literal to a colour.
constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }

constexpr Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Brightens toward white (amount > 0) or darkens toward black (amount < 0), keeping alpha.
constexpr Color Shade(Color c, float amount) {
    const Color target = amount >= 0 ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
    const float t = amount >= 0 ? amount : -amount;
    return {Lerp(c.r, target.r, t), Lerp(c.g, target.g, t), Lerp(c.b, target.b, t), c.a};
}

constexpr Color Grey(float v, float alpha = 1) { return {v, v, v, alpha}; }

// Smooth Hermite step between edge0 and edge1.
inline float SmoothStep(float edge0, float edge1, float x) {
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

}  // namespace assetgen
