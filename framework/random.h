// The game's random sources: one MT19937 generator (GqRandom) and the simple
// runtime-style generator used for particles, cell variants and effects.
// (GqRandom is filled in with the random helpers.)
#pragma once

class GqRandom {
public:
    static GqRandom* GetInstance() {
        static GqRandom instance;
        return &instance;
    }

    void Reseed() {}
};

// The simple generator: our own, so a seed gives the same sequence with every
// C library. Values run from 0 to kSimpleRandMax.
inline constexpr int kSimpleRandMax = 32767;
void SimpleSrand(unsigned int seed);
int SimpleRand();
