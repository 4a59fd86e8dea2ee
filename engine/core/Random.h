#pragma once
#include <cstdint>

namespace lumo {

// The engine's one shared generator (xoshiro128**). Seeded from the wall clock on first use;
// the same sequence follows every InitState with the same seed.
class Random {
public:
    static void InitState(int32_t seed);

    // In [0, 1], both ends included.
    static float Value();
    // In [min, max], both ends included.
    static float Range(float min, float max);
    // In [min, maxExclusive); min when the range is empty.
    static int32_t Range(int32_t min, int32_t maxExclusive);
};

}  // namespace lumo
