/*
 * Produces repeatable pseudo-random numbers and smooth noise. Fbm sums ValueNoise octaves, and
 * ValueNoise blends Hash2 values from the four lattice corners around a point. These functions
 * keep no state, whereas Rng changes its state on each draw, so its results depend on call order.
 */
#include "tools/assetgen/noise.h"

#include <cmath>

namespace assetgen {

uint32_t Rng::Next() {
    // PCG-style output of a 64-bit LCG.
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    const uint32_t xorshifted = static_cast<uint32_t>(((state_ >> 18u) ^ state_) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(state_ >> 59u);
    // The mask turns a left shift of 32 into 0 when rot is 0; shifting a 32-bit value by 32 is
    // undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Hash2(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / 16777216.0f;
}

static int Wrap(int v, int period) {
    if (period <= 0) return v;
    const int m = v % period;
    // C++ remainders take the dividend's sign: with period 4, -1 gives -1, then 3.
    return m < 0 ? m + period : m;
}

float ValueNoise(float x, float y, uint32_t seed, int periodX, int periodY) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const int x0 = Wrap(ix, periodX), x1 = Wrap(ix + 1, periodX);
    const int y0 = Wrap(iy, periodY), y1 = Wrap(iy + 1, periodY);
    const float a = Hash2(x0, y0, seed), b = Hash2(x1, y0, seed);
    const float c = Hash2(x0, y1, seed), d = Hash2(x1, y1, seed);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float Fbm(float x, float y, uint32_t seed, int octaves, int periodX, int periodY) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise(x, y, seed + static_cast<uint32_t>(o) * 101u, periodX, periodY);
        norm += amp;
        x *= 2;
        y *= 2;
        // Periods double with the coordinates, so every octave tiles over the same input distance;
        // 0 stays 0, meaning no wrap.
        periodX *= 2;
        periodY *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

}  // namespace assetgen
