// The game's random sources: one MT19937 generator (GqRandom) and the simple
// runtime-style generator used for particles, cell variants and effects.
#pragma once

#include <cstdint>
#include <random>

class GqRandom {
public:
    static GqRandom* GetInstance();

    // One 32-bit value of the operating system's random source.
    void Reseed();
    // A fixed seed, so that a test can replay a floor.
    void Seed(std::uint32_t seed);

    // Uniform in [a, b) from one output of the generator.
    float RandomFloat(float a, float b);
    // Uniform over a to b, both included.
    int RandomInt(int a, int b);
    int RandomIntUpTo(int n) { return RandomInt(0, n); }

private:
    GqRandom() = default;

    std::mt19937 generator;  // default seed 5489 until Reseed
};

// One generator output mapped into [a, b): a + output / 2^32 × (b − a). The
// result never reaches b, which rounding to float would otherwise allow for
// the largest outputs.
float MapOutputToRange(std::uint32_t output, float a, float b);

// The simple generator: our own, so a seed gives the same sequence with every
// C library. Values run from 0 to kSimpleRandMax.
inline constexpr int kSimpleRandMax = 32767;
void SimpleSrand(unsigned int seed);
int SimpleRand();
