#include "framework/random.h"

namespace {

unsigned int g_simpleState = 1;

}  // namespace

void SimpleSrand(unsigned int seed) { g_simpleState = seed; }

// The classic linear congruential generator: 15 bits of the high half.
int SimpleRand() {
    g_simpleState = g_simpleState * 214013u + 2531011u;
    return static_cast<int>((g_simpleState >> 16) & 0x7FFFu);
}
