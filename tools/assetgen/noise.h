#pragma once

#include <cstdint>

// Deterministic randomness: a small seeded generator and lattice noise, the same on every run.
namespace assetgen {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint32_t Next();
    float Uniform() { return static_cast<float>(Next() >> 8) / 16777216.0f; }  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }

private:
    uint64_t state_;
};

// Hash of integer coordinates to [0, 1).
float Hash2(int x, int y, uint32_t seed);

// Value noise on a lattice with cell size 1, smoothly interpolated. With a period > 0 the lattice
// wraps every period cells, so the noise tiles.
float ValueNoise(float x, float y, uint32_t seed, int periodX = 0, int periodY = 0);

// Sum of octaves of value noise, roughly 0..1.
float Fbm(float x, float y, uint32_t seed, int octaves, int periodX = 0, int periodY = 0);

}  // namespace assetgen
