#pragma once
// The letter pool's permutations are reshuffled at every level change, with the POSIX drand48 family
// seeded from the clock in whole seconds: two shuffles within one second swap alike.

#include "WordData.h"

#include <array>

/// Seeds the generator (srand48) with the current time in whole seconds.
void seedFromSeconds();
/// For tests that compare two runs' frames: every later seeding takes `seconds` for the clock's.
void fixShuffleSeconds(long seconds);

/// Walks i = 1..13 and swaps element i with element lrand48() mod (i + 1), from the current order.
void shufflePermutation(std::array<int, kPoolSize>& order);
