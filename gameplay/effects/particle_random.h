// The particles' random numbers, from the simple generator.
#pragma once

#include "framework/random.h"

// A float from 0 to 1, both included.
inline float Random01() { return static_cast<float>(SimpleRand()) / static_cast<float>(kSimpleRandMax); }
