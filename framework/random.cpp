#include "framework/random.h"

#include <cmath>
#include <utility>

#include "platform/system.h"

namespace {

unsigned int g_simpleState = 1;

}  // namespace

GqRandom* GqRandom::GetInstance() {
    static GqRandom* instance = new GqRandom;  // never destroyed
    return instance;
}

void GqRandom::Reseed() { generator.seed(platform::OsRandom32()); }

void GqRandom::Seed(std::uint32_t seed) { generator.seed(seed); }

float MapOutputToRange(std::uint32_t output, float a, float b) {
    const double u = static_cast<double>(output) / 4294967296.0;
    const float value = static_cast<float>(a + u * (static_cast<double>(b) - a));
    if (a < b && value >= b) return std::nextafter(b, a);
    return value;
}

float GqRandom::RandomFloat(float a, float b) { return MapOutputToRange(generator(), a, b); }

// Our own mapping, the same on every standard library: the range's share of
// the 2^32 outputs, with the uneven remainder rejected so every value is
// equally likely.
int GqRandom::RandomInt(int a, int b) {
    if (a > b) std::swap(a, b);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    if (span == (std::uint64_t{1} << 32)) {
        return static_cast<int>(static_cast<std::uint32_t>(a) + generator());
    }
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t output = generator();
    while (output >= limit) output = generator();
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(output % span));
}

void SimpleSrand(unsigned int seed) { g_simpleState = seed; }

// The classic linear congruential generator: 15 bits of the high half.
int SimpleRand() {
    g_simpleState = g_simpleState * 214013u + 2531011u;
    return static_cast<int>((g_simpleState >> 16) & 0x7FFFu);
}
